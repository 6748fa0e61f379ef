// The HTS voice says the accents the notation writes: the pitch falls right
// after the nucleus "'", a flat word rises into its second mora and stays up,
// a question rises at its end, and "_" whispers a vowel. Judged by comparing
// variants of the same words over the same sound, start and end pitch in
// half-tones. Its images start after a short silence and end with the speech.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EngineLibrary.h"

namespace enginetest {
namespace {

constexpr double kFall = 1.5;  // half-tones

const EngineLibrary& Engine() {
  static const EngineLibrary engine(BundledEngine("default"));
  return engine;
}

PitchEnds EndsOf(const char* text) {
  const Synthesis synthesis = Engine().Synthesize(text);
  EXPECT_TRUE(synthesis.hasImage) << text;
  return PitchEndsOf(Samples(synthesis));
}

struct Word {
  const char* flat;
  const char* accented;  // nucleus on a mora before the last
};

void ExpectLowAfterTheNucleus(const Word& word) {
  const PitchEnds flat = EndsOf(word.flat);
  const PitchEnds accented = EndsOf(word.accented);
  // Low after the nucleus where the flat word stays up...
  EXPECT_LE(accented.end, flat.end - kFall) << word.accented << ": " << accented.end << " against flat "
                                            << flat.end;
  // ...and lower than its nucleus.
  EXPECT_LE(accented.end, accented.peak - kFall) << word.accented << ": " << accented.peak << " to "
                                                 << accented.end;
}

TEST(HtsAccent, PitchFallsRightAfterTheNucleus) {
  const Word words[] = {
      {"まめ", "ま'め"},   {"みどり", "み'どり"}, {"みどり", "みど'り"}, {"あめ", "あ'め"},
      {"はしを", "は'しを"}, {"いのちが", "いの'ちが"}, {"ともだち", "とも'だち"},
  };
  for (const Word& word : words) ExpectLowAfterTheNucleus(word);
}

// Words with the nucleus on their last mora, said with a particle: the male
// voice by itself kept the particle nearly as high as the nucleus (and
// whispered some), so the fall was not heard.
TEST(HtsAccent, ParticleAfterAFinalNucleusIsLow) {
  const Word words[] = {{"はしが", "はし'が"}, {"あめが", "あめ'が"}, {"いぬが", "いぬ'が"},
                        {"やまに", "やま'に"}, {"かわを", "かわ'を"}, {"おなかが", "おな'かが"}};
  for (const Word& word : words) ExpectLowAfterTheNucleus(word);
}

TEST(HtsAccent, FlatWordRisesAndDoesNotFall) {
  for (const char* word : {"まめ", "みどり", "あめ", "いのちが", "ともだち"}) {
    const PitchEnds flat = EndsOf(word);
    EXPECT_GT(flat.end, flat.start) << word << ": " << flat.start << " to " << flat.end;
  }
}

TEST(HtsAccent, NucleusOnTheFirstMoraStartsHigh) {
  // み'どり falls from its first mora; みど'り rises to its second first.
  const PitchEnds first = EndsOf("み'どり");
  const PitchEnds second = EndsOf("みど'り");
  const PitchEnds flat = EndsOf("みどり");
  EXPECT_GE(first.start, second.start + kFall) << first.start << " against " << second.start;
  EXPECT_GE(first.start, flat.start + kFall) << first.start << " against " << flat.start;
}

TEST(HtsAccent, QuestionRisesAtItsEnd) {
  // Sentences that end low as statements.
  for (const Word& pair : {Word{"そうで_すか？", "そうで_すか。"}, Word{"あ'め？", "あ'め。"},
                           Word{"いきま'すか？", "いきま'すか。"}, Word{"ほ'んと？", "ほ'んと。"}}) {
    const PitchEnds question = EndsOf(pair.flat);
    const PitchEnds statement = EndsOf(pair.accented);
    EXPECT_GE(question.last, statement.last + 2.0) << pair.flat << ": " << question.last << " against "
                                                     << statement.last;
  }
}

TEST(HtsAccent, DevoicedVowelIsNotVoiced) {
  struct Case {
    const char* voiced;
    const char* devoiced;
  };
  for (const Case& row : {Case{"です", "で_す"}, Case{"わたし", "わた_し"}, Case{"あし", "あ_し"}}) {
    const int voiced = EndsOf(row.voiced).voicedFrames;
    const int devoiced = EndsOf(row.devoiced).voicedFrames;
    // A vowel of some 50 ms at least goes unvoiced.
    EXPECT_LE(devoiced, voiced - 4) << row.devoiced << ": " << devoiced << " voiced frames against " << voiced;
  }
}

// The female voice says the same accents: a table of the checks above, in
// its neutral style (f1), judged over its own pitch range. (The happy style
// of f2 whispers some final vowels: its flat まめ ends without a voiced frame,
// which these checks count as low.)
TEST(HtsAccent, TheFemaleVoiceSaysTheAccentsToo) {
  struct Check {
    const char* plain;  // flat, or a statement
    const char* marked;  // accented, or the question
    bool question;
  };
  const Check checks[] = {
      {"まめ", "ま'め", false},         {"みどり", "み'どり", false}, {"いのちが", "いの'ちが", false},
      {"ともだち", "とも'だち", false}, {"あ'め。", "あ'め？", true}, {"いきま'すか。", "いきま'すか？", true},
  };
  for (const char* voice : {"f1"}) {
    const EngineLibrary engine(BundledEngine(voice));
    const auto endsOf = [&engine, voice](const char* text) {
      const Synthesis synthesis = engine.Synthesize(text);
      EXPECT_TRUE(synthesis.hasImage) << voice << ": " << text;
      return PitchEndsOf(Samples(synthesis), kFemaleHighestHertz);
    };
    for (const Check& check : checks) {
      const PitchEnds plain = endsOf(check.plain);
      const PitchEnds marked = endsOf(check.marked);
      if (check.question) {
        EXPECT_GE(marked.last, plain.last + 2.0) << voice << ": " << check.marked << " " << marked.last
                                                 << " against " << plain.last;
      } else {
        EXPECT_LE(marked.end, plain.end - kFall) << voice << ": " << check.marked << " " << marked.end
                                                 << " against flat " << plain.end;
        EXPECT_LE(marked.end, marked.peak - kFall) << voice << ": " << check.marked << " " << marked.peak
                                                   << " to " << marked.end;
      }
    }
  }
}

// The voice's own silences at both ends are cut: an image starts after a
// short silence and ends with the speech.
TEST(HtsSilences, ShortLeadingSilenceNoTrailingPause) {
  constexpr std::size_t kMillisecond = 8;  // samples at 8000 Hz
  for (const char* text : {"あさ", "おはよー", "いい/てんき。"}) {
    const std::vector<std::int16_t> samples = Samples(Engine().Synthesize(text));
    ASSERT_GT(samples.size(), 300 * kMillisecond) << text;
    auto loud = [](std::int16_t sample, int level) { return sample > level || sample < -level; };
    const auto firstLoud = std::find_if(samples.begin(), samples.end(), [&](std::int16_t s) { return loud(s, 2000); });
    const auto lastLoud = std::find_if(samples.rbegin(), samples.rend(), [&](std::int16_t s) { return loud(s, 2000); });
    EXPECT_TRUE(std::none_of(samples.begin(), samples.begin() + 2 * kMillisecond,
                             [&](std::int16_t s) { return loud(s, 300); }))
        << text << ": no silence before the speech";
    EXPECT_LT(static_cast<std::size_t>(firstLoud - samples.begin()), 80 * kMillisecond) << text;
    EXPECT_LT(static_cast<std::size_t>(lastLoud - samples.rbegin()), 150 * kMillisecond) << text;
  }
}

}  // namespace
}  // namespace enginetest
