// yomiage-kana's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "text/InputText.h"

namespace kana {

struct KanaOptions {
  std::string inputPath;                      // empty or "-": standard input
  std::optional<TextEncoding> outputEncoding;  // -e; the input's when not given
  std::vector<std::string> userDictionaries;  // -u, in order
  std::string dictionaryFolder;               // --dictionary; the Debian path when empty
  bool showUsage = false;                     // -h
  bool showVersion = false;                   // --version
  std::string error;                          // a usage error, when not empty
};

KanaOptions ParseKanaOptions(const std::vector<std::string>& arguments);

extern const char* const kKanaUsage;

}  // namespace kana
