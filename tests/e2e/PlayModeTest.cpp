// Play mode through the real ALSA library: the default device is routed to a
// file, so no sound card is needed and the test hears what a user would.
#include <gtest/gtest.h>

#include <algorithm>

#include "EndToEnd.h"

namespace {

TEST(PlayMode, PhrasesReachTheDeviceFromTheirFirstSoundOn) {
  e2e::EngineRun run;
  const auto home = run.install.root.path / "home";
  const auto capture = home / "captured.raw";
  std::filesystem::create_directories(home);
  // The file plugin empties its file at every open; a pipe appends, so the
  // phrases, each played on its own, add up.
  testsupport::WriteFileBytes(home / ".asoundrc",
                              "pcm.!default {\n  type file\n  slave.pcm \"null\"\n"
                              "  file \"|cat >> " + capture.string() + "\"\n  format \"raw\"\n}\n");
  testsupport::WriteFileBytes(run.install.root.path / "script.txt", "<-S:300>あ、い。う<-v:50>え");
  testsupport::RunOptions options;
  options.environment = {{"HOME", home.string()},
                         {"TESTENGINE_LOG", run.logFile.string()},
                         {"TESTENGINE_LEADING_ZEROS", "2"}};
  const auto result = run.install.Run({"script.txt"}, options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, e2e::Lines({"【基本速度】300", "【音声記号】あ、", "【音声記号】い。",
                                       "【音声記号】う+", "【相対音量】50", "【音声記号】え"}));
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(testsupport::ReadFileBytes(capture),
            e2e::ExpectedPlayedSamples({e2e::Speak{"あ、", 300}, e2e::Speak{"、い。", 300},
                                        e2e::Speak{"。う+", 300}, e2e::Speak{"え", 300, 50}},
                                       2));
  EXPECT_FALSE(std::filesystem::exists(run.install.root.path / "script.wav"));
  EXPECT_EQ(testengine::ReleaseFaults(run.Record()), std::vector<std::string>{});
}

// Without a sound device the script is read on in silence; the failure is
// told once on the error stream, with ALSA's reason, and the exit code says
// the run failed. A file run never touches the device.
TEST(PlayMode, NoDeviceIsToldOnceAndFailsTheRun) {
  struct Row {
    std::vector<std::string> arguments;
    int exitCode;
    std::vector<std::string> console;
    bool told;
  };
  const std::vector<Row> rows = {
      {{"あ、い。う"}, 1, {"【音声記号】あ、", "【音声記号】い。", "【音声記号】う"}, true},
      {{"-o", "-f:out.wav", "あ、い。う"}, 0, {"【音声記号】あ、", "【音声記号】い。", "【音声記号】う"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    e2e::EngineRun run;
    const auto home = run.install.root.path / "home";
    std::filesystem::create_directories(home);
    testsupport::WriteFileBytes(home / ".asoundrc", "pcm.!default { type hw card 57 }\n");
    testsupport::RunOptions options;
    options.environment = {{"HOME", home.string()}, {"TESTENGINE_LOG", run.logFile.string()}};
    const auto result = run.install.Run(row.arguments, options);
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(result.output, e2e::Lines(row.console));
    // Every phrase is still asked of the engine.
    EXPECT_EQ(run.Record().calls.size(), 3u);
    if (!row.told) {
      EXPECT_EQ(result.errors, "");
      continue;
    }
    const std::string start = "yomiage: nothing can be heard: cannot open the sound device \"default\": ";
    EXPECT_EQ(result.errors.substr(0, start.size()), start);
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
  }
}

}  // namespace
