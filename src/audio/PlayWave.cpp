/*
 * Plays an image without its leading silence by shifting the sound down inside the engine's
 * buffer. The two size fields are set for the shorter image while it plays and put back
 * afterwards.
 */
#include "PlayWave.h"

#include <cstring>

#include "SkipLeadingSilence.h"
#include "WaveFormat.h"
#include "platform/Platform.h"

namespace audio {

platform::PlaybackOutcome PlayWave(std::uint8_t* wave, std::size_t size) {
  if (size < kWaveHeaderBytes) return {};
  const std::uint32_t riffSize = ReadLe32(wave + kRiffSizeOffset);
  const std::uint32_t dataSize = ReadLe32(wave + kDataSizeOffset);
  // Trimmed in place: the engine's buffer is the only copy of the sound.
  const std::size_t start = SkipLeadingSilence(wave, size);
  const std::size_t soundBytes = size - start;
  // The source and destination overlap, so memmove is needed here.
  std::memmove(wave + kWaveHeaderBytes, wave + start, soundBytes);
  WriteLe32(wave + kRiffSizeOffset, static_cast<std::uint32_t>(soundBytes + kWaveHeaderBytes - 8));
  WriteLe32(wave + kDataSizeOffset, static_cast<std::uint32_t>(soundBytes));
  platform::PlaybackOutcome outcome = platform::PlayWaveImage(wave, kWaveHeaderBytes + soundBytes);
  // Only the fields are restored; the sound bytes stay at their moved-down place.
  WriteLe32(wave + kRiffSizeOffset, riffSize);
  WriteLe32(wave + kDataSizeOffset, dataSize);
  return outcome;
}

}  // namespace audio
