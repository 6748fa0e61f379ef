// The HTS voice says the accents the notation writes: the pitch falls right
// after the nucleus "'", a flat word rises into its second mora and stays up,
// a question rises at its end, and "_" whispers a vowel. Judged by comparing
// variants of the same words over the same sound, start and end pitch in
// half-tones.
#include <gtest/gtest.h>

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

TEST(HtsAccent, PitchFallsRightAfterTheNucleus) {
  const Word words[] = {
      {"まめ", "ま'め"},   {"みどり", "み'どり"}, {"みどり", "みど'り"}, {"あめ", "あ'め"},
      {"はしを", "は'しを"}, {"いのちが", "いの'ちが"}, {"ともだち", "とも'だち"},
  };
  for (const Word& word : words) {
    const PitchEnds flat = EndsOf(word.flat);
    const PitchEnds accented = EndsOf(word.accented);
    // Low after the nucleus where the flat word stays up...
    EXPECT_LE(accented.end, flat.end - kFall) << word.accented << ": " << accented.end << " against flat "
                                              << flat.end;
    // ...and lower than its nucleus.
    EXPECT_LE(accented.end, accented.peak - kFall) << word.accented << ": " << accented.peak << " to "
                                                   << accented.end;
  }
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

}  // namespace
}  // namespace enginetest
