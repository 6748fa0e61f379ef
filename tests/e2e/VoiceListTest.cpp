// --voices: every folder beside the program, and what it holds.
#include <gtest/gtest.h>

#include <filesystem>

#include "EndToEnd.h"

namespace {

// Four folders are set up: two with a copy of the test engine, one empty, and one whose
// AquesTalk.dll is plain text. A loose file in dll is no folder and must not be listed; the
// expected lines come in name order, each the folder, a tab, then what it holds.
TEST(VoiceList, FoldersAndWhatTheyHold) {
  testsupport::Installation install;
  install.AddVoice("default", testengine::EnginePath());
  install.AddVoice("mine", testengine::EnginePath());
  std::filesystem::create_directories(install.root.path / "dll" / "empty");
  std::filesystem::create_directories(install.root.path / "dll" / "broken");
  testsupport::WriteFileBytes(install.root.path / "dll" / "broken" / "AquesTalk.dll", "not a library");
  testsupport::WriteFileBytes(install.root.path / "dll" / "voice.htsvoice", "a file, no folder");
  const auto result = install.Run({"--voices"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, e2e::Lines({"broken\tno engine library that loads", "default\tengine library",
                                       "empty\tno engine library that loads", "mine\tengine library"}));
  EXPECT_EQ(result.errors, "");
}

// With the dll folder gone, --voices still exits with 0 and prints nothing.
TEST(VoiceList, NoVoiceFolder) {
  testsupport::Installation install;
  std::filesystem::remove_all(install.root.path / "dll");
  const auto result = install.Run({"--voices"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "");
}

}  // namespace
