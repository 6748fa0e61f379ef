// The caller's speed value: 50..300, 100 normal. At speed s the speech lasts
// 100/s of its length at the normal speed, whichever voice speaks.
#pragma once

#include <algorithm>

namespace engine {

inline constexpr int kNormalSpeed = 100;
inline constexpr int kSlowestSpeed = 50;
inline constexpr int kFastestSpeed = 300;

// Holds a speed to the range the engine knows.
inline int ClampSpeed(int speed) { return std::clamp(speed, kSlowestSpeed, kFastestSpeed); }

}  // namespace engine
