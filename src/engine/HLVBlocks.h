#pragma once

#include "engine/Frame.h"
#include "engine/MixingRule.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** A small block with one setting, which modulation can move sample by sample. Blocks work in place. */
class HLVProcessor
{
public:
    virtual ~HLVProcessor() = default;

    virtual void prepare (double sampleRate) noexcept = 0;
    virtual void process (StereoBlock) noexcept = 0;

    /** Adds one value per frame to the setting, in the setting's own unit. */
    virtual void processWithModulation (StereoBlock, const float* modulation) noexcept = 0;

    /** Ends any modulation and jumps to the setting. */
    virtual void reset() noexcept = 0;

    void setParameter (float newParameter) noexcept
    {
        parameter = newParameter;
        updateDSP();
    }

protected:
    virtual void updateDSP() noexcept = 0;

    float parameter = 0.0f;
};

/** A level. The setting is a linear gain from 0 to 1. */
class HLVGain final : public HLVProcessor
{
public:
    void prepare (double sampleRate) noexcept override;
    void process (StereoBlock) noexcept override;
    void processWithModulation (StereoBlock, const float* modulation) noexcept override;
    void reset() noexcept override;

private:
    void updateDSP() noexcept override;

    juce::SmoothedValue<float> gain;
};

/** A balance. The setting runs from -1 (left) to 1 (right), and the middle leaves both channels as they are. */
class HLVPanner final : public HLVProcessor
{
public:
    explicit HLVPanner (MixingRule = MixingRule::balanced) noexcept;

    void prepare (double sampleRate) noexcept override;
    void process (StereoBlock) noexcept override;
    void processWithModulation (StereoBlock, const float* modulation) noexcept override;
    void reset() noexcept override;

    /** Follows one pan per frame in place of the setting. */
    void processWithPans (StereoBlock block, const float* pans) noexcept { follow (block, 0.0f, pans); }

    /** Jumps to the latest pan. */
    void finishRamps() noexcept;

    /** The setting plus its latest modulation. */
    float getPan() const noexcept { return pan; }

private:
    void updateDSP() noexcept override;
    void aimAt (float newPan) noexcept;
    void follow (StereoBlock, float centre, const float* offsets) noexcept;

    const MixingRule rule;
    const float boost;
    float pan = 0.0f;
    juce::SmoothedValue<float> leftVolume, rightVolume;
};
