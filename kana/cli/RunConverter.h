// The order of a yomiage-kana run: options, dictionaries, input, lines out.
#pragma once

#include <string>
#include <vector>

namespace kana {

// Returns the exit code: 0 done (warnings perhaps), 1 the input or the
// dictionary could not be read, 2 a usage error.
int RunConverter(const std::vector<std::string>& arguments);

}  // namespace kana
