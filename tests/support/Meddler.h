#pragma once

#include "core/PluginProcessor.h"

#include <random>

/** Changes a processor's settings at random, as automation or a restless user would. It allocates nothing, and the
    same seed gives the same changes. Each thread needs its own.
*/
class Meddler
{
public:
    Meddler (HalvaneAudioProcessor& target, int seed) : processor (target), generator ((unsigned) seed) {}

    /** Every parameter has its turn before any has another, in an order that changes with each round. */
    Param nextParameter()
    {
        if (turn % order.size() == 0)
            std::shuffle (order.begin(), order.end(), generator);

        return order[turn++ % order.size()];
    }

    /** Half of the values lie at an end of the range. */
    void automate (Param id)
    {
        const auto anywhere = between (0.0f, 1.0f);
        processor.parameter (id).setValueNotifyingHost (oneOf ({ 0.0f, 1.0f, anywhere, anywhere }));
    }

    void automate() { automate (nextParameter()); }

    void modulate (Param destination, float gain)
    {
        processor.setModGain (allModSources[below (allModSources.size())], destination, gain);
    }

    void modulate() { modulate (nextParameter(), between (-1.0f, 1.0f)); }

    float between (float low, float high) { return std::uniform_real_distribution (low, high) (generator); }
    size_t below (size_t limit) { return generator() % limit; }
    bool oneIn (size_t chances) { return below (chances) == 0; }

    template <typename Value>
    Value oneOf (std::initializer_list<Value> values)
    {
        return values.begin()[below (values.size())];
    }

private:
    HalvaneAudioProcessor& processor;
    std::mt19937 generator;
    std::array<Param, numParameters> order = allParameters;
    size_t turn = 0;
};
