// Every phrase of every bundled voice ends in its own decay: spoken phrase by
// phrase, as the program asks for them, none is cut off while still loud.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EngineLibrary.h"

namespace enginetest {
namespace {

// Phrases as the program hands them over: ending in a mark or none, after a
// vowel, ん, a long vowel, a held consonant, a whispered mora.
constexpr const char* kPhrases[] = {
    "むか'しむかし、", "あ'るところに、", "おじいさんと/おばあさんが/すんでいま'した。",
    "どんぶらこ、", "どんぶらこ。", "まあ、", "なんて/おお'きな/も'もでしょう？",
    "こんにちわ", "げんきですか？", "ほんとうに/そうで_すか？", "きょうわ/い'い/て'んきですね。",
    "らーめん", "いきましょー", "あっ", "みなさん、", "ありがと'う。",
};

constexpr const char* kVoices[] = {
    "default", "m1", "m2", "f1", "f2", "f1-angry", "f1-sad",
    "espeak", "espeak-f1", "espeak-f2", "espeak-m1", "espeak-m2",
};

constexpr std::size_t kWindow = 160;  // 20 ms
constexpr double kDecayDecibels = 20.0;

double WindowDecibels(const std::vector<std::int16_t>& samples, std::size_t start) {
  const std::vector<std::int16_t> window(samples.begin() + start, samples.begin() + start + kWindow);
  return 20.0 * std::log10(Loudness(window) + 1e-9);
}

TEST(EnginePhraseEnd, EveryPhraseEndsInItsOwnDecay) {
  for (const char* voice : kVoices) {
    const EngineLibrary engine(BundledEngine(voice));
    for (const char* phrase : kPhrases) {
      const Synthesis synthesis = engine.Synthesize(phrase);
      ASSERT_TRUE(synthesis.hasImage) << voice << ": " << phrase;
      const std::vector<std::int16_t> samples = Samples(synthesis);
      ASSERT_GT(samples.size(), 2 * kWindow) << voice << ": " << phrase;
      double loudest = -1000.0;
      for (std::size_t start = 0; start + kWindow <= samples.size(); start += kWindow / 4) {
        loudest = std::max(loudest, WindowDecibels(samples, start));
      }
      const double last = WindowDecibels(samples, samples.size() - kWindow);
      EXPECT_LE(last, loudest - kDecayDecibels) << voice << ": " << phrase << " ends " << loudest - last
                                                << " dB below its loudest";
    }
  }
}

}  // namespace
}  // namespace enginetest
