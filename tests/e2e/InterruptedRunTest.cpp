// A run killed in the middle of a script: the WAV file it leaves holds
// everything written up to the kill, and says so in its header.
#include <gtest/gtest.h>

#include "EndToEnd.h"

namespace {

using e2e::Pause;
using e2e::Speak;

// What an outside reader makes of the file: its sample count and the
// samples themselves.
struct SoxReading {
  std::string sampleCount;
  std::string samples;
};

SoxReading ReadWithSox(const std::filesystem::path& file) {
  auto sox = [](const std::vector<std::string>& arguments) {
    const auto result = testsupport::RunCommand("/usr/bin/env", arguments);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    return result.output;
  };
  return {sox({"soxi", "-s", file.string()}),
          sox({"sox", file.string(), "-t", "raw", "-e", "signed-integer", "-b", "16", "-L", "-"})};
}

struct KilledRow {
  const char* name;
  std::string earlierRun;  // a complete -o run into the same file first, when not empty
  std::string script;
  std::string mode;
  std::string killedAt;    // the engine call during which the process dies
  std::vector<e2e::Event> written;  // everything both runs wrote before the kill
};

TEST(InterruptedRun, KilledRunLeavesAValidWaveFileOfAllItWrote) {
  const KilledRow rows[] = {
      {"killed after a pause", "", "あ、い。う、え", "-o", "。う、",
       {Speak{"あ、"}, Pause{200}, Speak{"、い。"}, Pause{400}}},
      {"killed after a phrase", "", "あ？い？う", "-o", "？う",
       {Speak{"あ？"}, Speak{"？い？"}}},
      {"killed before its first phrase, over an earlier file", "あ。", "い、う", "-o", "い、", {}},
      {"killed while appending", "あ。", "い、う、え", "-a", "、う、",
       {Speak{"あ。"}, Pause{400}, Speak{"い、"}, Pause{200}}},
  };
  for (const KilledRow& row : rows) {
    SCOPED_TRACE(row.name);
    e2e::EngineRun run;
    if (!row.earlierRun.empty()) {
      ASSERT_EQ(run.RunScript(row.earlierRun, {"-o"}).exitCode, 0);
    }
    const auto result =
        run.RunScript(row.script, {row.mode}, {{"TESTENGINE_KILL", testengine::Hex(row.killedAt)}});
    EXPECT_EQ(result.exitCode, -1);  // it never got to exit
    const std::string expected = e2e::ExpectedWaveFile(row.written);
    EXPECT_EQ(run.WaveFile(), expected);
    const SoxReading reading = ReadWithSox(run.install.root.path / "script.wav");
    EXPECT_EQ(reading.sampleCount, std::to_string((expected.size() - 44) / 2) + "\n");
    EXPECT_EQ(reading.samples, expected.substr(44));
  }
}

}  // namespace
