// The folder a copy of the engine is loaded from picks its voice; copies come
// and go, one after another or side by side, and each speaks with its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "EngineLibrary.h"
#include "TestSupport.h"

namespace enginetest {
namespace {

constexpr const char* kSentence = "わたしわ/まいにち/がっこうえ/いきます。";

double PitchOf(const std::filesystem::path& engineFile) {
  const EngineLibrary engine(engineFile);
  const Synthesis synthesis = engine.Synthesize(kSentence);
  EXPECT_TRUE(synthesis.hasImage) << engineFile;
  return MedianPitch(Samples(synthesis));
}

double HalfTonesBetween(double higher, double lower) { return 12.0 * std::log2(higher / lower); }

TEST(EngineVoices, EachHtsVoiceFolderHasItsOwnPitch) {
  // Loaded one after another, each copy unloaded before the next comes.
  std::map<std::string, double> pitch;
  for (const char* voice : {"default", "f1", "f2", "m1", "m2"}) pitch[voice] = PitchOf(BundledEngine(voice));

  // Male voices speak below 180 Hz, female ones above.
  for (const char* male : {"default", "m1", "m2"}) EXPECT_LT(pitch[male], 180.0) << male;
  for (const char* female : {"f1", "f2"}) EXPECT_GT(pitch[female], 180.0) << female;
  // Any two voices lie at least two half-tones apart.
  for (const auto& [voice, hertz] : pitch) {
    for (const auto& [other, otherHertz] : pitch) {
      if (voice < other) {
        EXPECT_GE(HalfTonesBetween(std::max(hertz, otherHertz), std::min(hertz, otherHertz)), 2.0)
            << voice << " " << hertz << " Hz, " << other << " " << otherHertz << " Hz";
      }
    }
  }
}

TEST(EngineVoices, EveryStyleOfTheFemaleVoiceSpeaks) {
  // Each style is a voice file of its own, read by its own folder's copy;
  // the happy and angry styles speak higher than the neutral one, the sad
  // style lower.
  struct Style {
    const char* folder;
    double halfTonesAboveNeutral;  // at least (above 0) or at most (below 0)
  };
  const double neutral = PitchOf(BundledEngine("f1"));
  EXPECT_GT(neutral, 180.0);
  const Style styles[] = {{"f2", 2.0}, {"f1-happy", 2.0}, {"f1-angry", 2.0}, {"f1-sad", -1.0}};
  for (const Style& style : styles) {
    const EngineLibrary engine(BundledEngine(style.folder));
    const Synthesis synthesis = engine.Synthesize(kSentence);
    ASSERT_TRUE(synthesis.hasImage) << style.folder << " code " << synthesis.codeSlot;
    const std::vector<std::int16_t> samples = Samples(synthesis);
    EXPECT_GT(Seconds(synthesis), 1.0) << style.folder;
    EXPECT_GT(Loudness(samples), 1000) << style.folder;
    const double pitch = MedianPitch(samples);
    EXPECT_GT(pitch, 180.0) << style.folder;
    const double above = 12.0 * std::log2(pitch / neutral);
    if (style.halfTonesAboveNeutral > 0) {
      EXPECT_GE(above, style.halfTonesAboveNeutral) << style.folder << " " << pitch << " Hz, f1 " << neutral;
    } else {
      EXPECT_LE(above, style.halfTonesAboveNeutral) << style.folder << " " << pitch << " Hz, f1 " << neutral;
    }
  }
  // f2 is the happy style itself.
  const EngineLibrary f2(BundledEngine("f2"));
  const EngineLibrary happy(BundledEngine("f1-happy"));
  EXPECT_EQ(f2.Synthesize(kSentence).image, happy.Synthesize(kSentence).image);
}

TEST(EngineVoices, EachEspeakVoiceFolderHasItsOwnPitch) {
  std::map<std::string, double> pitch;
  for (const char* voice : {"espeak", "espeak-f1", "espeak-f2", "espeak-m1", "espeak-m2"}) {
    pitch[voice] = PitchOf(BundledEngine(voice));
  }

  // Female voices speak above 140 Hz, male ones below 120 Hz.
  for (const char* female : {"espeak", "espeak-f1", "espeak-f2"}) EXPECT_GT(pitch[female], 140.0) << female;
  for (const char* male : {"espeak-m1", "espeak-m2"}) EXPECT_LT(pitch[male], 120.0) << male;
  // Any two voices lie at least 12 % apart.
  for (const auto& [voice, hertz] : pitch) {
    for (const auto& [other, otherHertz] : pitch) {
      if (voice < other) {
        EXPECT_GT(std::max(hertz, otherHertz), std::min(hertz, otherHertz) * 1.12)
            << voice << " " << hertz << " Hz, " << other << " " << otherHertz << " Hz";
      }
    }
  }
}

TEST(EngineVoices, UnknownFolderGetsTheDefaultVoice) {
  const double defaultPitch = PitchOf(BundledEngine("default"));
  const double femalePitch = PitchOf(BundledEngine("f2"));
  const testsupport::TempDir root;
  for (const char* folder : {"narrator", "F1", "zz"}) {
    std::filesystem::create_directories(root.path / folder);
    std::filesystem::copy_file(BundledEngine("default"), root.path / folder / "AquesTalk.dll");
    const double pitch = PitchOf(root.path / folder / "AquesTalk.dll");
    EXPECT_NEAR(pitch, defaultPitch, defaultPitch * 0.03) << folder;
  }
  // A known voice copied elsewhere is still that voice: the folder's name
  // decides, not the file. Its voice data lie beside the voice folders.
  const std::filesystem::path happyVoice = BundledEngine("f2").parent_path().parent_path() /
                                           "tohoku-f01-happy.htsvoice";
  std::filesystem::copy_file(happyVoice, root.path / happyVoice.filename());
  std::filesystem::create_directories(root.path / "f2");
  std::filesystem::copy_file(BundledEngine("default"), root.path / "f2" / "AquesTalk.dll");
  EXPECT_NEAR(PitchOf(root.path / "f2" / "AquesTalk.dll"), femalePitch, femalePitch * 0.03);
}

TEST(EngineVoices, CopiesLoadedSideBySideKeepTheirVoices) {
  // Two HTS voices, and an espeak-ng voice beside an HTS one, as a dialogue
  // script has them.
  for (const auto& [higher, lower] : {std::pair{"f2", "m2"}, std::pair{"espeak", "m2"}}) {
    const EngineLibrary female(BundledEngine(higher));
    const EngineLibrary male(BundledEngine(lower));
    for (int round = 0; round < 3; ++round) {
      const double femalePitch = MedianPitch(Samples(female.Synthesize(kSentence)));
      const double malePitch = MedianPitch(Samples(male.Synthesize(kSentence)));
      EXPECT_GT(femalePitch, malePitch * 1.4) << higher << " round " << round;
    }
  }
}

TEST(EngineVoices, ReloadedCopiesWorkAgainAndAgain) {
  for (int round = 0; round < 5; ++round) {
    for (const char* voice : {"default", "m2", "espeak"}) {
      const EngineLibrary engine(BundledEngine(voice));
      const Synthesis synthesis = engine.Synthesize("もう/いちど。");
      ASSERT_TRUE(synthesis.hasImage) << voice << " round " << round;
      EXPECT_GT(Loudness(Samples(synthesis)), 1000) << voice << " round " << round;
    }
  }
}

// A folder of the user's with a copy of the engine library and a voice file.
std::filesystem::path FolderWithVoiceFile(const testsupport::TempDir& root, const std::string& folder,
                                          const std::string& voiceFileBytes) {
  std::filesystem::create_directories(root.path / folder);
  std::filesystem::copy_file(BundledEngine("default"), root.path / folder / "AquesTalk.dll");
  testsupport::WriteFileBytes(root.path / folder / "anything.htsvoice", voiceFileBytes);
  return root.path / folder / "AquesTalk.dll";
}

std::string BundledVoiceFileBytes(const std::string& name) {
  return testsupport::ReadFileBytes(BundledEngine("default").parent_path().parent_path() / name);
}

TEST(EngineVoices, AVoiceFileInTheFolderIsItsVoice) {
  const double malePitch = PitchOf(BundledEngine("default"));
  const double sadPitch = PitchOf(BundledEngine("f1-sad"));
  const testsupport::TempDir root;
  // Any folder name, a bundled voice's too: the file decides.
  for (const char* folder : {"myvoice", "espeak", "m2"}) {
    const std::filesystem::path engine =
        FolderWithVoiceFile(root, folder, BundledVoiceFileBytes("tohoku-f01-sad.htsvoice"));
    const double pitch = PitchOf(engine);
    EXPECT_NEAR(pitch, sadPitch, sadPitch * 0.03) << folder;
    EXPECT_GT(pitch, malePitch * 1.4) << folder;
  }
}

TEST(EngineVoices, AVoiceFileThatCannotBeSpokenWithIsOtherError) {
  const std::string voice = BundledVoiceFileBytes("tohoku-f01-neutral.htsvoice");
  std::string otherLabels = voice;
  otherLabels.replace(otherLabels.find("HTS_TTS_JPN"), 11, "HTS_TTS_ENG");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not a voice", "[GLOBAL]\nthis is no voice\n"},
      {"cut short", voice.substr(0, voice.size() / 2)},
      {"header alone", voice.substr(0, voice.find("[DATA]") + 7)},
      {"another label format", otherLabels},
  };
  const testsupport::TempDir root;
  for (const Case& badVoice : cases) {
    const std::string folder = "bad" + std::to_string(&badVoice - cases);
    const EngineLibrary engine(FolderWithVoiceFile(root, folder, badVoice.bytes));
    // The engine's answer is the code alone: nothing on the error stream.
    std::fflush(stderr);
    const int savedErrors = dup(2);
    const std::filesystem::path errors = root.path / (folder + ".err");
    const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(errorFile, 2);
    // Every phrase gets the same answer; the file is not read again.
    std::vector<Synthesis> answers;
    for (int phrase = 0; phrase < 2; ++phrase) answers.push_back(engine.Synthesize(kSentence));
    std::fflush(stderr);
    dup2(savedErrors, 2);
    close(savedErrors);
    close(errorFile);
    for (const Synthesis& synthesis : answers) {
      EXPECT_FALSE(synthesis.hasImage) << badVoice.what;
      EXPECT_EQ(synthesis.codeSlot, 100) << badVoice.what;
    }
    EXPECT_EQ(testsupport::ReadFileBytes(errors), "") << badVoice.what;
  }
}

}  // namespace
}  // namespace enginetest
