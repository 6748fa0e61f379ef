#pragma once

namespace cli {

// Writes the usage text to standard output, one line at a time.
void ShowUsage();

// The usage text followed by the options beyond it (--help).
void ShowHelp();

// The program's name and version (--version).
void ShowVersion();

}  // namespace cli
