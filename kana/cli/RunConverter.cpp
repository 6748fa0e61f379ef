#include "cli/RunConverter.h"

#include <cstdio>
#include <unordered_set>

#include "cli/KanaOptions.h"
#include "convert/ConvertLine.h"
#include "platform/Platform.h"
#include "text/InputText.h"
#include "text/ScriptLine.h"
#include "text/Utf8.h"

namespace kana {
namespace {

constexpr std::string_view kName = "yomiage-kana: ";
constexpr std::size_t kOutputBlock = 1 << 16;

void Complain(std::string_view message) { platform::WriteErrorLine(std::string(kName) + std::string(message)); }

// Paths arrive as the user gave them, messages leave as UTF-8: a name that
// is no UTF-8 is a Shift-JIS one.
std::string Shown(const std::string& path) {
  return IsValidUtf8(path) ? path : platform::Utf8FromCp932(path);
}

// How a character is named in a warning: itself, or its code when it
// cannot be shown (a control character, a byte that was no text).
std::string CharacterName(char32_t code) {
  if (code == U'\uFFFD') return "a byte that is no text";
  if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
  }
  std::string text;
  AppendUtf8(text, code);
  return text;
}

bool LoadUserDictionary(UserDictionary& dictionary, const std::string& path, bool mustExist) {
  const std::optional<std::string> bytes = platform::ReadFileBytes(path);
  if (!bytes) {
    if (mustExist) Complain("cannot read " + Shown(path));
    return !mustExist;
  }
  const DecodedText text = DecodeInput(*bytes);
  for (const std::string& problem : AddUserWords(dictionary, text.utf8)) {
    Complain(Shown(path) + ": " + problem + " (skipped)");
  }
  return true;
}

// Writes a block of output; false when the run must end: the reader has
// gone (nobody wants the rest, as for any filter), or the write failed,
// which is said once.
bool WriteOutput(std::string_view bytes) {
  const platform::StreamWrite written = platform::WriteStandardOutput(bytes);
  if (written.status == platform::StreamWriteStatus::Failed) {
    Complain("cannot write standard output: " + written.reason);
  }
  return written.status == platform::StreamWriteStatus::Done;
}

// The folder the build names, or, when it names none, the dic folder beside
// the program, where the Windows zip has it.
std::string DefaultDictionaryFolder() {
  constexpr std::string_view kBuilt = YOMIAGE_KANA_DICTIONARY;
  if (!kBuilt.empty()) return std::string(kBuilt);
  return platform::ExecutableDirectoryPath() + "dic";
}

// True when the text holds a Latin letter, ASCII or full width: only then is
// the word list worth reading (a few milliseconds).
bool HasLatinLetters(std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const char c = utf8[at];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c == '\xEF' && at + 2 < utf8.size()) {
      const auto second = static_cast<unsigned char>(utf8[at + 1]);
      const auto third = static_cast<unsigned char>(utf8[at + 2]);
      if ((second == 0xBC && third >= 0xA1 && third <= 0xBA) || (second == 0xBD && third >= 0x81 && third <= 0x9A)) {
        return true;
      }
    }
  }
  return false;
}

// The English word list Debian's skkdic installs, or, when the build names
// none, the one in skk beside the program, where the Windows zip has it.
// Without it Latin words the dictionary lacks are spelled.
LatinDictionary LoadLatinWords() {
  constexpr std::string_view kBuilt = YOMIAGE_KANA_LATIN_WORDS;
  const std::string path = kBuilt.empty() ? platform::ExecutableDirectoryPath() + "skk/SKK-JISYO.L" : std::string(kBuilt);
  const std::optional<std::string> bytes = platform::ReadFileBytes(path);
  return bytes ? ReadSkkLatinWords(std::move(*bytes)) : LatinDictionary{};
}

}  // namespace

int RunConverter(const std::vector<std::string>& arguments) {
  const KanaOptions options = ParseKanaOptions(arguments);
  if (!options.error.empty()) {
    Complain(options.error);
    platform::WriteErrorLine(kKanaUsage);
    return 2;
  }
  if (options.showUsage) {
    return WriteOutput(std::string(kKanaUsage) + "\n") ? 0 : 1;
  }
  if (options.showVersion) {
    return WriteOutput("yomiage-kana " YOMIAGE_VERSION "\n") ? 0 : 1;
  }

  UserDictionary userWords;
  const std::string configured = platform::UserConfigurationFile("words.tsv");
  if (!configured.empty()) LoadUserDictionary(userWords, configured, false);
  for (const std::string& path : options.userDictionaries) {
    if (!LoadUserDictionary(userWords, path, true)) return 1;
  }

  const bool fromStandardInput = options.inputPath.empty() || options.inputPath == "-";
  const std::optional<std::string> bytes = fromStandardInput
                                               ? platform::ReadStandardInput()
                                               : platform::ReadFileBytes(options.inputPath);
  if (!bytes) {
    Complain("cannot read " + (fromStandardInput ? std::string("standard input") : Shown(options.inputPath)));
    return 1;
  }
  const std::string dictionaryFolder =
      options.dictionaryFolder.empty() ? DefaultDictionaryFolder() : options.dictionaryFolder;
  OpenedAnalyser opened = OpenAnalyser(dictionaryFolder);
  if (!opened.analyser) {
    Complain("cannot load the dictionary: " + Shown(opened.error));
    return 1;
  }

  const DecodedText input = DecodeInput(*bytes);
  const TextEncoding outputEncoding = options.outputEncoding.value_or(
      fromStandardInput ? TextEncoding::Utf8 : input.encoding);
  const LatinDictionary latinWords = HasLatinLetters(input.utf8) ? LoadLatinWords() : LatinDictionary{};
  const Converter converter{opened.analyser.get(), &userWords, &latinWords};
  // Warnings name the place as compilers do, so an editor can jump to it.
  const std::string inputName = fromStandardInput ? std::string("-") : Shown(options.inputPath);
  std::unordered_set<char32_t> reported;
  // Each stray byte is named where it stands, so its U+FFFD needs no
  // warning of its own.
  if (!input.strayBytes.empty()) reported.insert(U'\uFFFD');
  std::size_t nextStray = 0;
  std::string output;
  int lineNumber = 0;
  for (const TextLine& line : SplitLines(input.utf8)) {
    ++lineNumber;
    const auto lineEnd = static_cast<std::size_t>(line.content.data() - input.utf8.data()) + line.content.size();
    for (; nextStray < input.strayBytes.size() && input.strayBytes[nextStray].offset < lineEnd; ++nextStray) {
      char name[8];
      std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(input.strayBytes[nextStray].value));
      Complain(inputName + ":" + std::to_string(lineNumber) + ": no reading for the byte " + name +
               ", which is no UTF-8 text");
    }
    const ConvertedLine converted = ConvertLine(converter, line.content);
    for (char32_t code : converted.unreadable) {
      if (reported.insert(code).second) {
        Complain(inputName + ":" + std::to_string(lineNumber) + ": no reading for " + CharacterName(code));
      }
    }
    output += converted.notation;
    output += line.lineBreak.empty() ? std::string_view("\n") : line.lineBreak;
    if (output.size() >= kOutputBlock) {
      if (!WriteOutput(EncodeOutput(output, outputEncoding))) return 1;
      output.clear();
    }
  }
  return WriteOutput(EncodeOutput(output, outputEncoding)) ? 0 : 1;
}

}  // namespace kana
