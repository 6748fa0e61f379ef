// The order of a run, from the arguments to the exit code.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace cli {

// Runs the program on its arguments (without the program's own name) and
// gives the exit code: 1 for a run that ended before the engine was loaded
// or whose sound could not be played, 0 otherwise.
int RunProgram(const std::vector<platform::ProgramArgument>& arguments);

}  // namespace cli
