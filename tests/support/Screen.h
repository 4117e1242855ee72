#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Shows a component as a real window does: only what has asked to be repainted is painted again. */
class Screen final : private juce::CachedComponentImage
{
public:
    /** The component owns its screen. */
    static Screen& attachTo (juce::Component& component)
    {
        auto* screen = new Screen (component);
        component.setVisible (true);
        component.setCachedComponentImage (screen);
        return *screen;
    }

    /** A copy of what the user sees now. */
    juce::Image look()
    {
        {
            juce::Graphics g (image);
            g.reduceClipRegion (std::exchange (pending, {}));
            component.paintEntireComponent (g, true);
        }

        return image.createCopy();
    }

    /** Around all that the user sees but a complete repaint would change. */
    juce::Rectangle<int> findStaleArea()
    {
        const auto seen = look();
        invalidateAll();
        return findDifference (seen, look());
    }

    /** Around all pixels that differ visibly. */
    static juce::Rectangle<int> findDifference (const juce::Image& first, const juce::Image& second)
    {
        const juce::Image::BitmapData a (first, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData b (second, juce::Image::BitmapData::readOnly);
        juce::Rectangle<int> area;

        for (int y = 0; y < a.height; ++y)
            for (int byte = 0; byte < a.width * a.pixelStride; ++byte)
                if (std::abs (a.getLinePointer (y)[byte] - b.getLinePointer (y)[byte]) > 8)
                    area = area.getUnion ({ byte / a.pixelStride, y, 1, 1 });

        return area;
    }

    /** What has asked to be repainted since the last look. */
    juce::RectangleList<int> pending;

private:
    explicit Screen (juce::Component& shown) : component (shown) { invalidateAll(); }

    bool invalidateAll() override { return invalidate (component.getLocalBounds()); }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        pending.add (area);
        return true;
    }

    void paint (juce::Graphics& g) override { g.drawImageAt (look(), 0, 0); }
    void releaseResources() override {}

    juce::Component& component;
    juce::Image image { juce::Image::RGB, component.getWidth(), component.getHeight(), true };
};
