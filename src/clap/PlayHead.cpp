/*
 * Turns the host's latest transport event into a JUCE position. The event describes a single
 * moment, so the seconds rendered since then are added up and applied to the beats and the time
 * whenever the position is asked for.
 */
#include "clap/PlayHead.h"

namespace clap
{
using abi::TransportEvent;

void PlayHead::set (const TransportEvent* newTransport) noexcept
{
    transport = newTransport != nullptr ? *newTransport : TransportEvent {};
    // The new event states the position at its own frame, so time counted since the previous one
    // must not be added to it.
    elapsed = 0.0;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> PlayHead::getPosition() const
{
    const auto flag = [this] (uint32_t mask) { return (transport.flags & mask) != 0; };
    const auto real = [] (int64_t fixedPoint) { return (double) fixedPoint / TransportEvent::unit; };

    // The 120 only moves the beats on; without a tempo from the host, the position carries no bpm.
    const auto bpm = flag (TransportEvent::hasTempo) ? transport.tempo : 120.0;
    const auto secondsPlayed = flag (TransportEvent::isPlaying) ? elapsed : 0.0;

    PositionInfo position;

    if (flag (TransportEvent::hasTempo))
        position.setBpm (bpm);

    position.setIsPlaying (flag (TransportEvent::isPlaying));
    position.setIsRecording (flag (TransportEvent::isRecording));
    position.setIsLooping (flag (TransportEvent::isLooping));

    if (flag (TransportEvent::hasBeats))
    {
        // At 120 bpm, half a second played adds 0.5 * 120 / 60 = 1 beat. While stopped,
        // secondsPlayed is 0 and the beats stand still.
        position.setPpqPosition (real (transport.beats) + secondsPlayed * bpm / 60.0);
        position.setPpqPositionOfLastBarStart (real (transport.barStart));
        position.setLoopPoints (LoopPoints { real (transport.loopStartBeats), real (transport.loopEndBeats) });
    }

    if (flag (TransportEvent::hasSeconds))
        position.setTimeInSeconds (real (transport.seconds) + secondsPlayed);

    if (flag (TransportEvent::hasTimeSignature))
        position.setTimeSignature (TimeSignature { transport.numerator, transport.denominator });

    return position;
}
} // namespace clap
