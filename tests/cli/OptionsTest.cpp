/*
 * Table-driven tests of cli::ScanOptions. Each row pairs an argument list with the outcome it
 * should give, built by taking the defaults and changing only the fields that row cares about. The
 * Table test runs every row against a fresh RenderSettings and checks both the settings that
 * ScanOptions writes and the CommandLine it returns. A second test checks that slash-led absolute
 * paths come back as the input, not as options.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace {

// The defaults are the outcome when ScanOptions changes nothing. Rows such as {"-s:0"} and
// {"-v:0"} use Expected{} as it is, so changing a default here changes what all of those rows
// demand.
struct Expected {
  std::int32_t baseSpeed = 100;
  std::int32_t baseVolume = 100;
  bool showComments = true;
  bool showControl = true;
  bool locked = false;
  bool fileOutput = false;
  bool appendOutput = false;
  // Empty means no name was taken. "-f", "-f:" and "-fout.wav" all set fileOutput but leave this
  // empty, and a later empty "-f:" keeps an earlier name.
  std::string outputPath;
  // nullopt means no argument counted as the input. When there are several, the last plain one
  // wins: {"first", "second"} expects "second".
  std::optional<std::string> input;
  bool usage = false;
};

struct OptionRow {
  std::vector<std::string> arguments;
  Expected expected;
};

// The parameter is auto, which makes this an abbreviated function template. Any callable that
// takes Expected& works.
Expected With(auto change) {
  Expected expected;
  change(expected);
  return expected;
}

const std::vector<OptionRow>& Rows() {
  // A function-local static, built once on the first call. Row order carries no meaning, because
  // each row is checked against its own settings.
  static const std::vector<OptionRow> rows = {
      {{"x"}, With([](Expected& e) { e.input = "x"; })},
      {{"first", "second"}, With([](Expected& e) { e.input = "second"; })},
      {{"-o"}, With([](Expected& e) { e.fileOutput = true; })},
      {{"-output"}, With([](Expected& e) { e.fileOutput = true; })},
      {{"/o"}, With([](Expected& e) { e.fileOutput = true; })},
      {{"-a"}, With([](Expected& e) { e.fileOutput = e.appendOutput = true; })},
      {{"-f"}, With([](Expected& e) { e.fileOutput = true; })},
      {{"-f:"}, With([](Expected& e) { e.fileOutput = true; })},
      {{"-fout.wav"}, With([](Expected& e) { e.fileOutput = true; })},
      {{"-f:out.wav"}, With([](Expected& e) { e.fileOutput = true; e.outputPath = "out.wav"; })},
      {{"/f:out.wav"}, With([](Expected& e) { e.fileOutput = true; e.outputPath = "out.wav"; })},
      {{"-f:a.wav", "-f:"}, With([](Expected& e) { e.fileOutput = true; e.outputPath = "a.wav"; })},
      {{"-s:0"}, Expected{}},
      {{"-s:20"}, With([](Expected& e) { e.baseSpeed = 50; })},
      {{"-s:-5"}, With([](Expected& e) { e.baseSpeed = 50; })},
      {{"-s:999"}, With([](Expected& e) { e.baseSpeed = 300; })},
      {{"-s:150abc"}, With([](Expected& e) { e.baseSpeed = 150; })},
      {{"-s: +120"}, With([](Expected& e) { e.baseSpeed = 120; })},
      {{"-s:abc"}, Expected{}},
      {{"-s:200", "-s:"}, With([](Expected& e) { e.baseSpeed = 200; })},
      {{"-s:200", "-s150"}, With([](Expected& e) { e.baseSpeed = 200; })},
      {{"-s:99999999999999999999"}, With([](Expected& e) { e.baseSpeed = 300; })},
      {{"-s:-99999999999999999999"}, With([](Expected& e) { e.baseSpeed = 50; })},
      {{"/s:150"}, With([](Expected& e) { e.baseSpeed = 150; })},
      {{"-v:-5"}, With([](Expected& e) { e.baseVolume = 1; })},
      {{"-v:0"}, Expected{}},
      {{"-v:601"}, With([](Expected& e) { e.baseVolume = 600; })},
      {{"-v:4294967396"}, With([](Expected& e) { e.baseVolume = 600; })},
      {{"-m:0"}, With([](Expected& e) { e.showComments = e.showControl = false; e.locked = true; })},
      {{"-m:1"}, With([](Expected& e) { e.showControl = false; e.locked = true; })},
      {{"-m:2"}, With([](Expected& e) { e.showComments = false; e.locked = true; })},
      {{"-m:3"}, With([](Expected& e) { e.locked = true; })},
      {{"-m:x"}, With([](Expected& e) { e.showComments = e.showControl = false; e.locked = true; })},
      {{"-m"}, With([](Expected& e) { e.locked = true; })},
      {{"-m:"}, With([](Expected& e) { e.locked = true; })},
      {{"-m0"}, With([](Expected& e) { e.locked = true; })},
      {{"-m:5"}, Expected{}},
      {{"-m:-1"}, Expected{}},
      {{"-m:0", "-m:5"}, With([](Expected& e) { e.showComments = e.showControl = false; e.locked = true; })},
      // Upper-case letters, a lone "/" and unknown letters are ignored and
      // never become the input.
      {{"-O", "-S:200", "/", "-z", "-1"}, Expected{}},
      // A lone "-" is standard input.
      {{"-"}, With([](Expected& e) { e.input = "-"; })},
      {{"-", "-o"}, With([](Expected& e) { e.input = "-"; e.fileOutput = true; })},
      {{"-f:-", "text"}, With([](Expected& e) { e.fileOutput = true; e.outputPath = "-"; e.input = "text"; })},
      {{"-h"}, With([](Expected& e) { e.usage = true; })},
      {{"-help"}, With([](Expected& e) { e.usage = true; })},
      {{"/?"}, With([](Expected& e) { e.usage = true; })},
      {{"text", "-o", "-?"}, With([](Expected& e) { e.usage = true; e.fileOutput = true; e.input = "text"; })},
      // Later arguments are not examined after a usage request.
      {{"-h", "-o", "text"}, With([](Expected& e) { e.usage = true; })},
      // Options after the input apply like any other.
      {{"text", "-s:120"}, With([](Expected& e) { e.input = "text"; e.baseSpeed = 120; })},
  };
  return rows;
}

TEST(ScanOptions, Table) {
  for (const OptionRow& row : Rows()) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    // A new settings object for each row keeps one row's options from leaking into the next.
    // ScanOptions fills this in place and returns the rest in the CommandLine.
    render::RenderSettings settings;
    const cli::CommandLine commandLine = cli::ScanOptions(row.arguments, settings);
    const Expected& e = row.expected;
    // The rows clamp speed to 50..300 and volume to 1..600. For example "-s:20" gives 50 and
    // "-v:601" gives 600, while a value of 0 or one with no digits keeps 100.
    EXPECT_EQ(settings.BaseSpeed, e.baseSpeed);
    EXPECT_EQ(settings.BaseVolume, e.baseVolume);
    // Every row expects the relative values to stay at 100. No command-line option in the table
    // may touch them.
    EXPECT_EQ(settings.RelativeSpeed, 100);
    EXPECT_EQ(settings.RelativeVolume, 100);
    EXPECT_EQ(settings.ShowComments, e.showComments);
    EXPECT_EQ(settings.ShowControl, e.showControl);
    // Each "-m" form locks the level, but only "-m:0" to "-m:3" and "-m:x" change what is shown.
    // "-m:5" and "-m:-1" leave everything at the defaults.
    EXPECT_EQ(settings.MessageLevelLocked, e.locked);
    EXPECT_EQ(settings.FileOutput, e.fileOutput);
    EXPECT_EQ(settings.AppendOutput, e.appendOutput);
    EXPECT_EQ(commandLine.outputPath, e.outputPath);
    EXPECT_EQ(commandLine.inputArgument, e.input);
    EXPECT_EQ(commandLine.usageRequested, e.usage);
  }
}

// Where "/" starts absolute paths, only short "/x" and "/x:value" forms are
// options; a path is the input.
TEST(ScanOptions, SlashArgumentsThatArePaths) {
  // "/help" and "/tmp" are longer than the short "/x" forms, so they are input. Compare "/?",
  // which requests usage.
  const std::vector<std::string> paths = {"/home/me/story.txt", "/help", "/tmp"};
  for (const std::string& path : paths) {
    render::RenderSettings settings;
    EXPECT_EQ(cli::ScanOptions({path}, settings).inputArgument, path);
  }
}

}  // namespace
