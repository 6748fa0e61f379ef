// A program started with standard streams closed: nothing it prints may land
// in a file it opens.
#include <gtest/gtest.h>

#include "EndToEnd.h"

namespace {

using e2e::Pause;
using e2e::Speak;

// Every kind of console line a file run prints, between the writes.
const std::string kScript = "<-S:200>あ、<-c:コメント>い。<-V:50>う";
const std::vector<e2e::Event> kEvents = {Speak{"あ、", 200}, Pause{100}, Speak{"、い。", 200},
                                         Pause{200}, Speak{"。う", 200, 50}};

std::string RunWithClosedStreams(const std::vector<int>& closedStreams) {
  e2e::EngineRun run;
  testsupport::WriteFileBytes(run.install.root.path / "script.txt", kScript);
  testsupport::RunOptions options;
  options.environment = {{"TESTENGINE_LOG", run.logFile.string()}};
  options.closedStreams = closedStreams;
  const auto result = run.install.Run({"-o", "script.txt"}, options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(testengine::ReleaseFaults(run.Record()), std::vector<std::string>{});
  return run.WaveFile();
}

TEST(StandardStreams, ClosedStreamsLeaveTheWaveFileAsANormalRunDoes) {
  const std::string normal = RunWithClosedStreams({});
  EXPECT_EQ(normal, e2e::ExpectedWaveFile(kEvents));
  const std::vector<std::vector<int>> closedSets = {{1}, {2}, {0, 1, 2}};
  for (const auto& closed : closedSets) {
    SCOPED_TRACE("closed: " + ::testing::PrintToString(closed));
    EXPECT_EQ(RunWithClosedStreams(closed), normal);
  }
}

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// "-" reads the script from standard input, told apart as a file's text is.
TEST(StandardStreams, DashReadsTheScriptFromStandardInput) {
  const std::vector<std::pair<const char*, std::string>> inputs = {
      {"Shift-JIS", kScript},
      {"UTF-8", Utf8(u8"<-S:200>あ、<-c:コメント>い。<-V:50>う")},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + Utf8(u8"<-S:200>あ、<-c:コメント>い。<-V:50>う")},
  };
  for (const auto& [name, input] : inputs) {
    SCOPED_TRACE(name);
    e2e::EngineRun run;
    testsupport::RunOptions options;
    options.environment = {{"TESTENGINE_LOG", run.logFile.string()}};
    options.input = input;
    const auto result = run.install.Run({"-o", "-f:script.wav", "-"}, options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output,
              e2e::Lines({"【基本速度】200", "【音声記号】あ、", "コメント", "【音声記号】い。", "【基本音量】50",
                          "【音声記号】う"}));
    EXPECT_EQ(run.WaveFile(), e2e::ExpectedWaveFile(kEvents));
  }
  // Nothing on standard input is nothing to read.
  e2e::EngineRun run;
  const auto empty = run.install.Run({"-"});
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_EQ(empty.output, "読み上げ対象が存在しません。\n");
}

// -f:- writes the WAV file on standard output and the messages on standard
// error. A pipe cannot be patched, so its size fields hold the largest
// value; a file redirected into is patched like any other.
TEST(StandardStreams, WaveFileOnStandardOutput) {
  std::string streamed = e2e::ExpectedWaveFile(kEvents);
  streamed.replace(4, 4, "\xFF\xFF\xFF\xFF");
  streamed.replace(40, 4, "\xFF\xFF\xFF\xFF");
  const std::string console = e2e::Lines({"【基本速度】200", "【音声記号】あ、", "コメント", "【音声記号】い。",
                                          "【基本音量】50", "【音声記号】う"});
  struct Row {
    const char* name;
    std::string shell;  // how standard output is set up
    std::string wave;   // what reaches it
  };
  const std::vector<Row> rows = {
      {"a pipe", "\"$0\" \"$@\" | cat > out.wav", streamed},
      {"a file", "\"$0\" \"$@\" > out.wav", e2e::ExpectedWaveFile(kEvents)},
      {"a file appended to, which has bytes before the header", "echo x > out.wav; \"$0\" \"$@\" >> out.wav",
       "x\n" + streamed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    e2e::EngineRun run;
    testsupport::WriteFileBytes(run.install.root.path / "script.txt", kScript);
    testsupport::RunOptions options;
    options.environment = {{"TESTENGINE_LOG", run.logFile.string()}, {"LC_ALL", "C"}};
    options.workingDirectory = run.install.root.path;
    const auto result = testsupport::RunCommand(
        "/bin/sh", {"-c", row.shell, run.install.program.string(), "-f:-", "script.txt"}, options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, console);
    const std::string wave = testsupport::ReadFileBytes(run.install.root.path / "out.wav");
    EXPECT_EQ(wave.size(), row.wave.size());
    EXPECT_EQ(wave.substr(0, 64), row.wave.substr(0, 64));
    EXPECT_TRUE(wave == row.wave);
    EXPECT_FALSE(std::filesystem::exists(run.install.root.path / "script.wav"));
  }
}

// The converter's output goes straight in.
TEST(StandardStreams, PipeFromTheConverter) {
  e2e::EngineRun run;
  testsupport::RunOptions options;
  options.environment = {{"TESTENGINE_LOG", run.logFile.string()}, {"LC_ALL", "C.UTF-8"}};
  options.input = Utf8(u8"あ、い。\n");
  const auto result = run.install.Run({"-o", "-f:-", "-"}, options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors, Utf8(u8"【音声記号】あ、\n【音声記号】い。\n"));
  std::string streamed = e2e::ExpectedWaveFile({Speak{"あ、"}, Pause{200}, Speak{"、い。"}, Pause{400}});
  streamed.replace(4, 4, "\xFF\xFF\xFF\xFF");
  streamed.replace(40, 4, "\xFF\xFF\xFF\xFF");
  EXPECT_EQ(result.output.size(), streamed.size());
  EXPECT_TRUE(result.output == streamed);
}

}  // namespace
