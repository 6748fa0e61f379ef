#include "OutputRate.h"

#include <atomic>

#include "WaveImage.h"

namespace engine {
namespace {

constexpr int kOfferedRates[] = {8000, 16000, 22050, 24000, 44100, 48000};

// One per loaded copy: each voice folder's library keeps the rate it was told.
std::atomic<int> outputSampleRate{kWaveSampleRate};

}  // namespace

int OutputSampleRate() { return outputSampleRate.load(std::memory_order_relaxed); }

bool SetOutputSampleRate(int rate) {
  for (int offered : kOfferedRates) {
    if (rate == offered) {
      outputSampleRate.store(rate, std::memory_order_relaxed);
      return true;
    }
  }
  return false;
}

}  // namespace engine
