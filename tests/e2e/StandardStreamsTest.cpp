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

}  // namespace
