// The end of an espeak-ng phrase. espeak-ng stops the last sound of a text
// with a fade of a few milliseconds, while it is still loud, which the ear
// hears as a cut; a speaker's voice dies away.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Lets the last sound of the speech (at `rate` samples a second) die away:
// its last stretch is faded, evenly in decibels, to far below the speech.
// The length does not change; silence after the sound is left as it is.
void LetTheEndDecay(std::vector<std::int16_t>& speech, int rate);

}  // namespace engine
