// What --safe lets a script do: a script is trusted like a program by
// default (it may load any library and pause for weeks); a service that
// speaks scripts written by others keeps them to the voice folders and to
// pauses of a minute.
#pragma once

#include <cstdint>
#include <string_view>

namespace render {

inline constexpr std::uint32_t kSafePauseLimitMilliseconds = 60000;

// True when a voice switch statement (kind 'D' or 'd') may run under
// --safe: only 'd' with a plain folder name (no path separator, not "..").
bool SwitchAllowedWhenSafe(char kind, std::string_view name);

}  // namespace render
