#include "pages/EyeCandyAlgo06.h"

#include "controls/Palette.h"

namespace
{
constexpr float startSpeed = 2.0f, deceleration = 0.005f;
} // namespace

void EyeCandyAlgo06::advance (float outLeft, float outRight, float scatter, float size)
{
    if (random.nextFloat() * (size + 0.225f) > 0.2f)
        for (const auto offset : { -outLeft, outRight })
            if (offset != 0.0f)
                addDot (offset, scatter);

    if (dots.empty())
        return;

    for (auto& dot : dots)
        move (dot);

    // What has left the picture on either side never comes back.
    std::erase_if (dots, [this] (const GrainDot& dot)
                   { return dot.position.x <= -2.0f || dot.position.x >= (float) getWidth() + 1.0f; });

    while ((int) dots.size() > 2 * getWidth())
        dots.pop_front();

    repaint();
}

/** The offset from the middle runs from -1 at the top to 1 at the bottom. */
void EyeCandyAlgo06::addDot (float offset, float scatter)
{
    const auto middle = 0.5f * (float) getHeight();

    dots.push_back ({ .position = { 0.0f, middle + middle * offset },
                      .velocity = { startSpeed, offset },
                      .drift = random.nextFloat() * (scatter - 0.5f) * 0.0025f });
}

void EyeCandyAlgo06::move (GrainDot& dot) const
{
    if (dot.position.y < 0.0f || dot.position.y > (float) getHeight())
        dot.velocity.y = -dot.velocity.y;

    dot.velocity.x -= deceleration;
    dot.position += dot.velocity.translated (dot.drift, 0.0f);
}

void EyeCandyAlgo06::paint (juce::Graphics& g)
{
    g.setColour (colorHighlight2);

    // Each dot is a cross of five whole pixels, which needs no antialiasing.
    for (const auto& dot : dots)
    {
        const auto x = (int) dot.position.x, y = (int) dot.position.y;
        g.fillRect (x - 1, y, 3, 1);
        g.fillRect (x, y - 1, 1, 3);
    }
}
