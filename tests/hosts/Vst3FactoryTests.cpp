// The VST3's factory, reached through the functions that the module exports, as a host reaches it before it makes
// any instance.

#include "hosts/RawHosts.h"

#include <gtest/gtest.h>

namespace
{
using namespace Steinberg;

TEST (Vst3Factory, DescribesOnlyTheClassesThatItHas)
{
    const Vst3Module module;
    auto* second = module.query<IPluginFactory2>();
    auto* third = module.query<IPluginFactory3>();
    ASSERT_TRUE (second != nullptr && third != nullptr);

    const auto count = module.factory->countClasses();
    PClassInfo info;
    PClassInfo2 info2;
    PClassInfoW infoW;
    ASSERT_EQ (module.factory->getClassInfo (count - 1, &info), kResultOk);

    for (const auto index : { count, count + 1, 1000, -1 })
    {
        SCOPED_TRACE (index);
        EXPECT_NE (module.factory->getClassInfo (index, &info), kResultOk);
        EXPECT_NE (second->getClassInfo2 (index, &info2), kResultOk);
        EXPECT_NE (third->getClassInfoUnicode (index, &infoW), kResultOk);
    }

    second->release();
    third->release();
}
} // namespace
