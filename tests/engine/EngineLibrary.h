// A copy of the bundled engine loaded the way the program loads it, and what
// the tests read from its images.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace enginetest {

// The bundled engine of a voice folder in the build: dll/<voice>/AquesTalk.dll.
std::filesystem::path BundledEngine(const std::string& voice = "default");

// One call of AquesTalk_Synthe: the code slot's value and a copy of the image,
// which has already gone back through AquesTalk_FreeWave.
struct Synthesis {
  bool hasImage = false;
  int codeSlot = 0;
  std::vector<std::uint8_t> image;
};

struct EngineLibrary {
  explicit EngineLibrary(const std::filesystem::path& file);
  ~EngineLibrary();
  EngineLibrary(const EngineLibrary&) = delete;
  EngineLibrary& operator=(const EngineLibrary&) = delete;

  // `text` is handed over as it is: Shift-JIS bytes, NUL-terminated.
  Synthesis Synthesize(const char* text, int speed = 100) const;

  void* handle = nullptr;
  unsigned char* (*synthe)(const char*, int, int*) = nullptr;
  void (*freeWave)(unsigned char*) = nullptr;
};

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset, int width);

// The 16-bit samples from byte 44 on.
std::vector<std::int16_t> Samples(const Synthesis& synthesis);

// Length of the sound at 8000 samples per second.
double Seconds(const Synthesis& synthesis);

// Root mean square of the samples, over the whole of them.
double Loudness(const std::vector<std::int16_t>& samples);

// Root mean square of the speech in the samples (8000 a second), gated as
// loudness meters gate: 400 ms blocks a quarter apart, blocks below -70 dBFS
// left out, then those more than 10 dB below the mean of the others; pauses
// and silences do not count.
double SpeechLevel(const std::vector<std::int16_t>& samples);

// The median fundamental frequency (Hz, 60 to 500) of the voiced 40 ms frames, by
// autocorrelation at 8000 samples per second; 0 when nothing is voiced.
double MedianPitch(const std::vector<std::int16_t>& samples);

// The highest pitch the male voices reach, questions included; the female
// voice's reach.
inline constexpr double kMaleHighestHertz = 260.0;
inline constexpr double kFemaleHighestHertz = 700.0;

// The fundamental frequency (Hz) of every 10 ms of the samples (8000 a
// second), from 30 ms windows by autocorrelation, between 60 Hz and
// `highestHertz`; 0 where the sound is quiet or not voiced.
std::vector<double> PitchTrack(const std::vector<std::int16_t>& samples,
                               double highestHertz = kMaleHighestHertz);

// Where the pitch of a word starts and ends, in half-tones above 100 Hz: the
// median of the voiced frames in the first and the last third of its sound.
// A third without voiced frames counts as low (kNoPitch). The peak is the
// highest pitch but for a tenth of the voiced frames; the last is the pitch
// of the last few voiced frames, where the final third has any.
inline constexpr double kNoPitch = -100.0;
struct PitchEnds {
  double start = kNoPitch;
  double end = kNoPitch;
  double peak = kNoPitch;
  double last = kNoPitch;
  int voicedFrames = 0;
};
PitchEnds PitchEndsOf(const std::vector<std::int16_t>& samples, double highestHertz = kMaleHighestHertz);

}  // namespace enginetest
