// --safe, for scripts written by others: voice switches stay inside the voice
// folders, and no pause is longer than a minute. Without it a script is
// trusted like a program.
#include <gtest/gtest.h>

#include "EndToEnd.h"

namespace {

std::vector<std::string> AnsweringLibraries(const testengine::Record& record) {
  std::vector<std::string> libraries;
  for (const auto& call : record.calls) {
    const std::filesystem::path library = call.library;
    libraries.push_back(library.parent_path().filename().string());
  }
  return libraries;
}

TEST(SafeMode, VoiceSwitchesStayInsideTheVoiceFolders) {
  struct Row {
    std::string statement;
    std::vector<std::string> options;
    std::string secondVoice;  // the folder of the library that speaks after the statement
    std::string errors;
  };
  const std::string refused =
      "> refused (a library path, or a voice name that is no plain folder name); the voice stays as it was\n";
  e2e::EngineRun run;
  run.install.AddVoice("f1", testengine::EnginePath());
  const std::string f1 = (std::filesystem::canonical(run.install.root.path) / "dll" / "f1" / "AquesTalk.dll").string();
  const Row rows[] = {
      {"<-d:f1>", {"--safe"}, "f1", ""},
      {"<-D:" + f1 + ">", {"--safe"}, "default", "yomiage: --safe: <-D:" + f1 + refused},
      {"<-d:../dll/f1>", {"--safe"}, "default", "yomiage: --safe: <-d:../dll/f1" + refused},
      {"<-d:..>", {"--safe"}, "default", "yomiage: --safe: <-d:.." + refused},
      {"<-d:f1/.>", {"--safe"}, "default", "yomiage: --safe: <-d:f1/." + refused},
      // Trusted, as without the option.
      {"<-D:" + f1 + ">", {}, "f1", ""},
      {"<-d:../dll/f1>", {}, "f1", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.statement + (row.options.empty() ? "" : " --safe"));
    std::filesystem::remove(run.logFile);
    std::vector<std::string> options = {"-o", "-m:0"};
    options.insert(options.end(), row.options.begin(), row.options.end());
    const auto result = run.RunScript("あ。" + row.statement + "い", options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, row.errors);
    EXPECT_EQ(AnsweringLibraries(run.Record()), (std::vector<std::string>{"default", row.secondVoice}));
  }
}

// A pause of 2,147,483,647 ms would write a 4 GB file; under --safe it is
// cut to a minute, the same file as a pause of a minute gives.
TEST(SafeMode, PausesAreCutToAMinute) {
  struct Row {
    std::string script;
    std::string minuteScript;
    std::string errors;
  };
  const Row rows[] = {
      {"あ。<-B:2147483647>い", "あ。<-B:60000>い",
       "yomiage: --safe: a pause of 2147483647 ms is cut to 60000 ms\n"},
      {"<-S:50>あ。<-b:40000>い", "<-S:50>あ。<-B:60000>い",
       "yomiage: --safe: a pause of 80000 ms is cut to 60000 ms\n"},
      {"あ。<-B:60000>い", "あ。<-B:60000>い", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    e2e::EngineRun run;
    ASSERT_EQ(run.RunScript(row.minuteScript, {"-o", "-m:0"}).exitCode, 0);
    const std::string minute = run.WaveFile();
    const auto result = run.RunScript(row.script, {"-o", "-m:0", "--safe"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, row.errors);
    EXPECT_EQ(run.WaveFile(), minute);
  }
}

}  // namespace
