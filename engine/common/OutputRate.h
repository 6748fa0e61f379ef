// The rate of the images this copy of the engine gives: 8000 Hz, the format
// every caller of the two entry points expects, unless yomiage asked for
// another through its own export.
#pragma once

namespace engine {

int OutputSampleRate();

// Takes one of the rates yomiage writes (8000, 16000, 22050, 24000, 44100,
// 48000); false, and the rate unchanged, for any other.
bool SetOutputSampleRate(int rate);

}  // namespace engine
