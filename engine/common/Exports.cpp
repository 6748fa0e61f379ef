// The engine's two entry points, and the one question yomiage asks its own
// engine beyond them: the only names the library shows.
#include <cstdlib>
#include <new>
#include <string>

#include "DescribeVoice.h"
#include "EngineCodes.h"
#include "OutputRate.h"
#include "SpeakKana.h"
#include "SpeechBuffers.h"
#include "Voices.h"
#include "WaveImage.h"

// A Windows DLL exports what AquesTalk.def names, without the decoration
// that __stdcall would add to the names.
#if defined(_WIN32)
#define AQUESTALK_EXPORT
#define AQUESTALK_CALL __stdcall
#else
#define AQUESTALK_EXPORT __attribute__((visibility("default")))
#define AQUESTALK_CALL
#endif

extern "C" {

// Speaks a NUL-terminated Shift-JIS kana text at `speed` (50..300, 100
// normal). On success the result is a WAV image and *size its size in bytes;
// on failure the result is null and *size the error code. Without a code
// slot there is nowhere to answer: nothing is done.
AQUESTALK_EXPORT unsigned char* AQUESTALK_CALL AquesTalk_Synthe(const char* koe, int speed,
                                                                int* size) {
  if (size == nullptr) return nullptr;
  // Nothing may escape into a caller that knows no C++.
  try {
    static engine::SpeechBuffers buffers;
    const int code = engine::SpeakKana(koe, speed, engine::LoadedVoice(), buffers);
    if (code != 0) {
      *size = code;
      return nullptr;
    }
    unsigned char* image = engine::MakeWaveImage(buffers.wave, engine::OutputSampleRate(), size);
    if (image == nullptr) *size = engine::kOutOfMemory;
    return image;
  } catch (const std::bad_alloc&) {
    *size = engine::kOutOfMemory;
  } catch (...) {
    *size = engine::kOtherError;
  }
  return nullptr;
}

// Releases an image returned by AquesTalk_Synthe; null is ignored.
AQUESTALK_EXPORT void AQUESTALK_CALL AquesTalk_FreeWave(unsigned char* wav) { std::free(wav); }

// What this copy's folder speaks with ("HTS voice <file>", "espeak-ng voice
// <variant>"), for `yomiage --voices`: ASCII, or the file's name as the file
// system has it; null when it cannot be told. Engines from elsewhere lack
// this name, which is how the program tells them apart.
AQUESTALK_EXPORT const char* AQUESTALK_CALL YomiageEngine_VoiceDescription() {
  try {
    static const std::string description = engine::DescribeVoice(engine::LoadedVoice());
    return description.c_str();
  } catch (...) {
    return nullptr;
  }
}

// Not one of the two entry points: yomiage asks this copy for images at
// `rate` Hz (-r). Answers the rate the images will have, or 0 for a rate it
// does not give. A caller that never asks gets 8000 Hz.
AQUESTALK_EXPORT int AQUESTALK_CALL YomiageEngine_SetSampleRate(int rate) {
  return engine::SetOutputSampleRate(rate) ? rate : 0;
}

}  // extern "C"
