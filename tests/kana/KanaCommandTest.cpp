// yomiage-kana as a user runs it: files and standard input, encodings,
// warnings and exit codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

using testsupport::ProcessResult;
using testsupport::RunOptions;

// Runs the built command under a UTF-8 locale, with no configuration
// folder unless the options name one.
ProcessResult Kana(const std::vector<std::string>& arguments, RunOptions options = {}) {
  bool configured = false;
  for (const auto& [name, value] : options.environment) configured |= name == "XDG_CONFIG_HOME";
  if (!configured) options.environment.emplace_back("XDG_CONFIG_HOME", "/nonexistent");
  options.environment.emplace_back("LC_ALL", "C.UTF-8");
  return testsupport::RunCommand((testsupport::BuildDirectory() / "yomiage-kana").string(),
                                 arguments, options);
}

// Runs the built command through the shell, whose `redirection` script
// places its standard output ("$0" "$@" is the command).
ProcessResult KanaThroughShell(const std::string& redirection, const std::vector<std::string>& arguments,
                               RunOptions options = {}) {
  std::vector<std::string> shellArguments = {
      "-c", redirection, (testsupport::BuildDirectory() / "yomiage-kana").string()};
  shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
  options.environment.emplace_back("XDG_CONFIG_HOME", "/nonexistent");
  options.environment.emplace_back("LC_ALL", "C.UTF-8");
  return testsupport::RunCommand("/bin/sh", shellArguments, options);
}

TEST(KanaCommand, OneOutputLineForEachInputLineInTheInputsEncoding) {
  testsupport::TempDir dir;
  const auto script = dir.path / "story.txt";
  testsupport::WriteFileBytes(script, testsupport::Cp932("<-S:120>\r\n雨が降る。\r\n\r\n傘"));
  const ProcessResult sjis = Kana({script.string()});
  EXPECT_EQ(sjis.exitCode, 0);
  EXPECT_EQ(sjis.output, testsupport::Cp932("<-S:120>\r\nあ'めが/ふ'る。\r\n\r\nか'さ。\n"));
  EXPECT_EQ(sjis.errors, "");

  const ProcessResult utf8 = Kana({"-e", "utf8", script.string()});
  EXPECT_EQ(utf8.output, "<-S:120>\r\nあ'めが/ふ'る。\r\n\r\nか'さ。\n");

  testsupport::WriteFileBytes(script, "\xEF\xBB\xBF雨\n");
  EXPECT_EQ(Kana({script.string()}).output, "あ'め。\n");
  EXPECT_EQ(Kana({"-e", "sjis", script.string()}).output, testsupport::Cp932("あ'め。\n"));

  // Shift-JIS lacks ゔ: a hand-written line keeps its sound as ヴ, as yomiage
  // itself reads a UTF-8 script, instead of losing the phrase to a 〓.
  testsupport::WriteFileBytes(script, "ゔぁ'いおりんを/ひく\n");
  EXPECT_EQ(Kana({"-e", "sjis", script.string()}).output, testsupport::Cp932("ヴぁ'いおりんを/ひく\n"));
}

TEST(KanaCommand, StandardInputGivesUtf8) {
  RunOptions options;
  options.input = testsupport::Cp932("雨\n");
  EXPECT_EQ(Kana({}, options).output, "あ'め。\n");
  options.input = "雨\n";
  EXPECT_EQ(Kana({"-"}, options).output, "あ'め。\n");
}

// The installed SKK word list reads Latin words the dictionary lacks.
TEST(KanaCommand, LatinWordsAreReadFromTheSystemWordList) {
  RunOptions options;
  options.input = "passwordを忘れた。\nPCを買った。\n";
  const ProcessResult result = Kana({}, options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "ぱすわ'ーどお/わすれた'。\nぴーし'ーお/かった'。\n");
  EXPECT_EQ(result.errors, "");
}

TEST(KanaCommand, UsageErrorsAndUnreadableInput) {
  struct Row {
    std::vector<std::string> arguments;
    int exitCode;
    std::string errorStart;
  };
  const std::vector<Row> rows = {
      {{"-x"}, 2, "yomiage-kana: unknown option -x\nusage: yomiage-kana"},
      {{"-e", "latin1", "a.txt"}, 2, "yomiage-kana: unknown encoding latin1"},
      {{"-e"}, 2, "yomiage-kana: -e needs a value"},
      {{"a.txt", "b.txt"}, 2, "yomiage-kana: only one input file"},
      {{"/nonexistent/story.txt"}, 1, "yomiage-kana: cannot read /nonexistent/story.txt"},
      {{"/"}, 1, "yomiage-kana: cannot read /"},
      {{"-u", "/nonexistent/words.tsv", "-"}, 1, "yomiage-kana: cannot read /nonexistent/words.tsv"},
      {{"--dictionary", "/nonexistent", "-"}, 1, "yomiage-kana: cannot load the dictionary"},
  };
  for (const Row& row : rows) {
    const ProcessResult result = Kana(row.arguments);
    EXPECT_EQ(result.exitCode, row.exitCode) << row.arguments[0];
    EXPECT_EQ(result.errors.substr(0, row.errorStart.size()), row.errorStart) << row.arguments[0];
    EXPECT_EQ(result.output, "") << row.arguments[0];
  }
  const ProcessResult help = Kana({"-h"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.output.substr(0, 19), "usage: yomiage-kana");
}

TEST(KanaCommand, HelpAndVersionOnStandardOutput) {
  struct Row {
    std::vector<std::string> arguments;
    std::string outputStart;
  };
  const std::vector<Row> rows = {
      {{"--help"}, "usage: yomiage-kana"},
      {{"-h"}, "usage: yomiage-kana"},
      {{"--version"}, std::string("yomiage-kana ") + YOMIAGE_VERSION + "\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments[0]);
    const ProcessResult result = Kana(row.arguments);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output.substr(0, row.outputStart.size()), row.outputStart);
    EXPECT_EQ(result.errors, "");
  }
  EXPECT_EQ(Kana({"--version"}).output, std::string("yomiage-kana ") + YOMIAGE_VERSION + "\n");
}

TEST(KanaCommand, CharactersWithoutReadingAreReportedOncePerRun) {
  RunOptions options;
  options.input = "雨😀\n晴れ\n雪😀𠮷\n";
  const ProcessResult result = Kana({}, options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "あ'め。\nはれ'。\nゆき'。\n");
  EXPECT_EQ(result.errors,
            "yomiage-kana: -:1: no reading for 😀\n"
            "yomiage-kana: -:3: no reading for 𠮷\n");
  options.input = std::string("雨\0降る\n", 11);
  EXPECT_EQ(Kana({}, options).errors, "yomiage-kana: -:1: no reading for U+0000\n");
  EXPECT_EQ(Kana({"-"}, options).errors, "yomiage-kana: -:1: no reading for U+0000\n");
}

// Files open by the bytes typed, even with characters Shift-JIS lacks.
TEST(KanaCommand, FileNamesAsTyped) {
  testsupport::TempDir dir;
  for (const std::string name : {"a〜b.txt", "café😀.txt", "a\xFF.txt"}) {
    testsupport::WriteFileBytes(dir.path / name, "雨\n");
    RunOptions options;
    options.workingDirectory = dir.path;
    const ProcessResult result = Kana({name}, options);
    EXPECT_EQ(result.exitCode, 0) << name;
    EXPECT_EQ(result.output, "あ'め。\n") << name;
  }
}

TEST(KanaCommand, WarningsNameTheFileAndLine) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.path / "story.txt", "雨\n晴れ\n雪𠮷\n");
  RunOptions options;
  options.workingDirectory = dir.path;
  EXPECT_EQ(Kana({"story.txt"}, options).errors, "yomiage-kana: story.txt:3: no reading for 𠮷\n");
  const std::string full = (dir.path / "story.txt").string();
  EXPECT_EQ(Kana({full}).errors, "yomiage-kana: " + full + ":3: no reading for 𠮷\n");
}

TEST(KanaCommand, UserDictionaryFromTheOptionAndTheConfigurationFolder) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.path / "config" / "yomiage");
  testsupport::WriteFileBytes(dir.path / "config" / "yomiage" / "words.tsv", "雨\tう'\n");
  testsupport::WriteFileBytes(dir.path / "mine.tsv", "傘\tあ'まがさ\n壊れた行\n");
  RunOptions options;
  options.input = "雨と傘\n";
  options.environment.emplace_back("XDG_CONFIG_HOME", (dir.path / "config").string());
  const ProcessResult result = Kana({"-u", (dir.path / "mine.tsv").string()}, options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "う'と/あ'まがさ。\n");
  EXPECT_EQ(result.errors, "yomiage-kana: " + (dir.path / "mine.tsv").string() +
                               ": line 2: no tab between the surface and the notation (skipped)\n");
}

// Output that cannot be written is never taken for success: the first
// failure is said once and ends the run (exit 1), and a reader that has
// gone ends it silently. The input makes several blocks of output, and its
// last line holds a character without a reading: its warning shows that
// the run went on after the failure.
TEST(KanaCommand, OutputThatCannotBeWrittenEndsTheRun) {
  testsupport::TempDir dir;
  std::string text;
  for (int line = 0; line < 30000; ++line) text += "雨\n";
  text += "雨😀\n";
  testsupport::WriteFileBytes(dir.path / "story.txt", text);
  struct Row {
    std::string name;
    std::string redirection;
    std::vector<int> closedStreams;
    std::string errors;
  };
  const std::vector<Row> rows = {
      {"a full device", "\"$0\" \"$@\" > /dev/full; echo \"exit $?\" >&2", {},
       "yomiage-kana: cannot write standard output: No space left on device\nexit 1\n"},
      {"a file over the size limit", "trap '' XFSZ; ulimit -f 64; \"$0\" \"$@\" > out.txt; echo \"exit $?\" >&2", {},
       "yomiage-kana: cannot write standard output: File too large\nexit 1\n"},
      {"a standard output closed at start", "\"$0\" \"$@\"; echo \"exit $?\" >&2", {1},
       "yomiage-kana: cannot write standard output: Bad file descriptor\nexit 1\n"},
      {"a reader that has gone", "{ \"$0\" \"$@\"; echo \"exit $?\" >&2; } | true", {}, "exit 1\n"},
      {"the usage on a full device", "\"$0\" --help > /dev/full; echo \"exit $?\" >&2", {},
       "yomiage-kana: cannot write standard output: No space left on device\nexit 1\n"},
      {"the version on a full device", "\"$0\" --version > /dev/full; echo \"exit $?\" >&2", {},
       "yomiage-kana: cannot write standard output: No space left on device\nexit 1\n"},
  };
  for (const Row& row : rows) {
    RunOptions options;
    options.workingDirectory = dir.path;
    options.closedStreams = row.closedStreams;
    const ProcessResult result = KanaThroughShell(row.redirection, {"story.txt"}, options);
    EXPECT_EQ(result.errors, row.errors) << row.name;
  }
  // What did fit is what the converter wrote, cut short.
  const std::string cut = testsupport::ReadFileBytes(dir.path / "out.txt");
  EXPECT_GT(cut.size(), 0u);
  EXPECT_LT(cut.size(), 30001u * 11u);
  EXPECT_EQ(cut.substr(0, 22), "あ'め。\nあ'め。\n");

  // The same output, written whole, ends with the warning and exit 0.
  RunOptions inFolder;
  inFolder.workingDirectory = dir.path;
  const ProcessResult whole = Kana({"story.txt"}, inFolder);
  EXPECT_EQ(whole.exitCode, 0);
  EXPECT_EQ(whole.errors, "yomiage-kana: story.txt:30001: no reading for 😀\n");
}

// A UTF-8 file with a stray byte (one pasted from another encoding, and a
// character cut by head -c at the end) is read as UTF-8: every good line is
// converted, and each stray byte is named with its line. A user dictionary
// with one keeps its good lines.
TEST(KanaCommand, StrayBytesInUtf8AreNamedAndTheRestIsRead) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.path / "story.txt", "今日は晴れ。\n雨\x82が降る\n傘\xE5\x82");
  testsupport::WriteFileBytes(dir.path / "words.tsv", "傘\tか'らかさ\n\x8E\x50\tあ\n");
  RunOptions options;
  options.workingDirectory = dir.path;
  const ProcessResult result = Kana({"-u", "words.tsv", "story.txt"}, options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "きょ'ーわ/はれ'。\nあ'めが/ふ'る。\nか'らかさ。\n");
  EXPECT_EQ(result.errors,
            "yomiage-kana: words.tsv: line 2: the line holds a byte that is no text (skipped)\n"
            "yomiage-kana: story.txt:2: no reading for the byte 0x82, which is no UTF-8 text\n"
            "yomiage-kana: story.txt:3: no reading for the byte 0xE5, which is no UTF-8 text\n"
            "yomiage-kana: story.txt:3: no reading for the byte 0x82, which is no UTF-8 text\n");
}

// The dictionary folder may be named relative to the working folder; one
// that lacks a file is named with the file; a temporary folder that cannot
// be used gives way to another.
TEST(KanaCommand, DictionaryFolderRelativeIncompleteAndTemporaryFolders) {
  const std::filesystem::path dictionary = YOMIAGE_KANA_DICTIONARY;
  if (dictionary.empty()) GTEST_SKIP() << "no dictionary folder built in";
  testsupport::TempDir dir;
  std::filesystem::create_directory_symlink(dictionary, dir.path / "dic");
  std::filesystem::create_directory(dir.path / "partial");
  std::filesystem::create_symlink(dictionary / "sys.dic", dir.path / "partial" / "sys.dic");
  struct Row {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;
    int exitCode;
    std::string output;
    std::string errors;
  };
  const std::vector<Row> rows = {
      {"a relative folder", {"--dictionary", "dic", "-"}, {}, 0, "あ'め。\n", ""},
      {"a relative folder with ./ and ..",
       {"--dictionary", "./partial/../dic", "-"}, {}, 0, "あ'め。\n", ""},
      {"a folder without matrix.bin", {"--dictionary", "partial", "-"}, {}, 1, "",
       "yomiage-kana: cannot load the dictionary: no dictionary in partial: matrix.bin: "
       "No such file or directory\n"},
      {"no such folder", {"--dictionary", "missing", "-"}, {}, 1, "",
       "yomiage-kana: cannot load the dictionary: no dictionary in missing: No such file or directory\n"},
      {"TMPDIR that does not exist", {"-"}, {{"TMPDIR", (dir.path / "nonexistent").string()}}, 0,
       "あ'め。\n", ""},
      {"TMPDIR that is a file", {"-"}, {{"TMPDIR", (dir.path / "partial" / "sys.dic").string()}}, 0,
       "あ'め。\n", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RunOptions options;
    options.workingDirectory = dir.path;
    options.input = "雨\n";
    options.environment = row.environment;
    const ProcessResult result = Kana(row.arguments, options);
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(result.output, row.output);
    EXPECT_EQ(result.errors, row.errors);
  }
  // The private folder went with the run that made it.
  EXPECT_FALSE(std::filesystem::exists(dir.path / "nonexistent"));
}

}  // namespace
