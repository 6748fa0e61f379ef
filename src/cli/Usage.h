#pragma once

#include <string>

namespace cli {

// Writes the usage text to standard output, one line at a time.
void ShowUsage();

// The usage text followed by the options beyond it (--help).
void ShowHelp();

// The program's name and version (--version).
void ShowVersion();

// One line for each voice folder beside the program: its name, a tab, what
// it speaks with (--voices).
void ShowVoices(const std::string& exeDirectory);

}  // namespace cli
