/*
 * Parses yomiage-kana's arguments into a KanaOptions and holds the usage text. Parsing stops at
 * the first usage error, which leaves its message in error and keeps the fields set so far. Help
 * and version only set flags, so the caller decides which of them wins.
 */
#include "cli/KanaOptions.h"

namespace kana {

// Windows and other builds differ in the usage text's default user dictionary, default dictionary
// folder and example.
const char* const kKanaUsage =
    "usage: yomiage-kana [-e utf8|sjis] [-u WORDS.tsv] [--dictionary DIR] [FILE | -]\n"
    "Writes ordinary Japanese text (FILE, or standard input) in yomiage's kana\n"
    "notation, one output line for each input line, on standard output.\n"
    "  -e utf8|sjis      output encoding (default: the input file's; UTF-8 for standard input)\n"
    "  -u FILE           a user dictionary: lines of surface<TAB>notation (also read:\n"
#ifdef _WIN32
    "                    %APPDATA%\\yomiage\\words.tsv)\n"
    "  --dictionary DIR  the MeCab dictionary folder (default: dic beside the program)\n"
    "  -h, --help        show this text\n"
    "  --version         show the program's version\n"
    "Example: yomiage-kana story.txt > story-kana.txt && yomiage -f:story.wav story-kana.txt\n"
#else
    "                    $XDG_CONFIG_HOME/yomiage/words.tsv, default ~/.config/yomiage/words.tsv)\n"
    "  --dictionary DIR  the MeCab dictionary folder (default: Debian's open-jtalk-mecab-naist-jdic)\n"
    "  -h, --help        show this text\n"
    "  --version         show the program's version\n"
    "Example: yomiage-kana story.txt | yomiage -f:story.wav -\n"
#endif
    "Exit codes: 0 done (perhaps with warnings), 1 the input or the dictionary could not be read\n"
    "or the output could not be written,\n"
    "2 a usage error.";

KanaOptions ParseKanaOptions(const std::vector<std::string>& arguments) {
  KanaOptions options;
  bool inputSeen = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    // Takes the argument after the option and moves the index past it, so the loop does not read
    // it again. At the end of the list it records an error and yields null: ["-e"] gives "-e needs
    // a value".
    const auto value = [&]() -> const std::string* {
      if (index + 1 >= arguments.size()) {
        options.error = argument + " needs a value";
        return nullptr;
      }
      return &arguments[++index];
    };
    if (argument == "-h" || argument == "--help") {
      options.showUsage = true;
    } else if (argument == "--version") {
      options.showVersion = true;
    } else if (argument == "-e") {
      const std::string* encoding = value();
      if (encoding == nullptr) return options;
      // Spellings are matched exactly, so "Utf8" is an unknown encoding.
      if (*encoding == "utf8" || *encoding == "utf-8" || *encoding == "UTF-8") {
        options.outputEncoding = TextEncoding::Utf8;
      } else if (*encoding == "sjis" || *encoding == "cp932" || *encoding == "shift_jis") {
        options.outputEncoding = TextEncoding::ShiftJis;
      } else {
        options.error = "unknown encoding " + *encoding + " (utf8 or sjis)";
        return options;
      }
    } else if (argument == "-u") {
      const std::string* file = value();
      if (file == nullptr) return options;
      // -u may be repeated, and each file is kept in the order given.
      options.userDictionaries.push_back(*file);
    } else if (argument == "--dictionary") {
      const std::string* folder = value();
      if (folder == nullptr) return options;
      options.dictionaryFolder = *folder;
    } else if (argument.size() > 1 && argument[0] == '-') {
      options.error = "unknown option " + argument;
      return options;
    } else if (inputSeen) {
      options.error = "only one input file";
      return options;
    } else {
      options.inputPath = argument;
      inputSeen = true;
    }
  }
  return options;
}

}  // namespace kana
