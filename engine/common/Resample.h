// Sample-rate conversion of the voices' speech to the rate of the engine's
// images, through libsoxr.
#pragma once

#include <vector>

namespace engine {

// Converts mono samples from fromRate to toRate into `resampled`, whose
// memory is reused. False on failure.
bool Resample(const std::vector<float>& samples, int fromRate, int toRate, std::vector<float>& resampled);

}  // namespace engine
