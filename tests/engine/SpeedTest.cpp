// The speed value sets the length of the speech: at speed s it lasts 100/s of
// its length at speed 100.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EngineLibrary.h"

namespace enginetest {
namespace {

// The HTS voices follow the speed within 3 % (the male one through its own
// change of pace, the female one through the frame period alone); espeak-ng's
// voice, whose own rate is time-scaled to length, within 10 %.
struct VoiceTolerance {
  const char* voice;
  double tolerance;
};

void PrintTo(const VoiceTolerance& row, std::ostream* out) { *out << row.voice; }

class EngineSpeed : public testing::TestWithParam<VoiceTolerance> {};

INSTANTIATE_TEST_SUITE_P(Backends, EngineSpeed,
                         testing::Values(VoiceTolerance{"default", 0.03}, VoiceTolerance{"f1", 0.03},
                                         VoiceTolerance{"f1-angry", 0.03}, VoiceTolerance{"espeak", 0.10}),
                         [](const testing::TestParamInfo<VoiceTolerance>& info) {
                           std::string name = info.param.voice;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST_P(EngineSpeed, LengthFollowsTheSpeed) {
  const EngineLibrary engine(BundledEngine(GetParam().voice));
  const char* sentences[] = {
      "むかしむかし、あるところに、おじいさんと/おばあさんが/すんでいました。",
      "わたしわ/まいにち/がっこうえ/いきます",
      "そうで_すか？ほんとーに/し'らなかった。",
  };
  for (const char* sentence : sentences) {
    const double normal = Seconds(engine.Synthesize(sentence, 100));
    ASSERT_GT(normal, 1.0);
    for (int speed : {50, 100, 200, 300}) {
      const Synthesis synthesis = engine.Synthesize(sentence, speed);
      ASSERT_TRUE(synthesis.hasImage);
      const double ratio = Seconds(synthesis) / normal;
      const double wanted = 100.0 / speed;
      EXPECT_NEAR(ratio, wanted, wanted * GetParam().tolerance) << "speed " << speed;
    }
  }
}

TEST_P(EngineSpeed, SpeedsOutsideTheRangeAreHeldToIt) {
  const EngineLibrary engine(BundledEngine(GetParam().voice));
  const char* sentence = "おはよう/ございます";
  struct Case {
    int speed;
    int heldTo;
  };
  for (const Case& row : {Case{0, 50}, Case{-20, 50}, Case{10, 50}, Case{301, 300}, Case{100000, 300}}) {
    const Synthesis synthesis = engine.Synthesize(sentence, row.speed);
    ASSERT_TRUE(synthesis.hasImage) << "speed " << row.speed;
    EXPECT_NEAR(Seconds(synthesis), Seconds(engine.Synthesize(sentence, row.heldTo)), 0.02)
        << "speed " << row.speed;
  }
}

}  // namespace
}  // namespace enginetest
