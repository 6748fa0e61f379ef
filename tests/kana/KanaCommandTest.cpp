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
            "yomiage-kana: line 1: no reading for 😀\n"
            "yomiage-kana: line 3: no reading for 𠮷\n");
  options.input = std::string("雨\0降る\n", 11);
  EXPECT_EQ(Kana({}, options).errors, "yomiage-kana: line 1: no reading for U+0000\n");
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

}  // namespace
