// The VST3's factory, reached through the functions that the module exports, as a host reaches it before it makes
// any instance.

#include "hosts/HostFixtures.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pluginterfaces/base/ipluginbase.h>

namespace
{
using namespace Steinberg;

/** The module, entered and left as a host on Linux does. */
class Vst3Module
{
public:
    Vst3Module()
    {
        const auto path = shipped ("linux/Halvane.vst3/Contents/x86_64-linux/Halvane.so").getFullPathName();
        handle = dlopen (path.toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

        if (handle == nullptr || ! function<bool (void*)> ("ModuleEntry") (handle))
            throw std::runtime_error ("cannot enter the module " + path.toStdString());

        factory = function<IPluginFactory*()> ("GetPluginFactory")();
    }

    ~Vst3Module()
    {
        factory->release();
        function<bool()> ("ModuleExit")();
        dlclose (handle);
    }

    template <typename Signature>
    Signature* function (const char* name) const
    {
        return reinterpret_cast<Signature*> (dlsym (handle, name));
    }

    template <typename Interface>
    Interface* query() const
    {
        void* found = nullptr;
        return factory->queryInterface (Interface::iid, &found) == kResultOk ? static_cast<Interface*> (found)
                                                                             : nullptr;
    }

    void* handle;
    IPluginFactory* factory;
};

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
