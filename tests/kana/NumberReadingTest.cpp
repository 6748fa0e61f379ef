/*
 * Checks the readings given to written numbers, with and without a counter, and the helpers that
 * turn kanji numerals, days, fractions and ordinals into spoken words. Most tests list rows of
 * digits, counter, expected notation and mora count. CheckRows hands each row to Read, which picks
 * ReadNumber or ReadNumberWithCounter by whether the counter is empty. It then renders the result
 * through Notation so one string checks pronunciation and accent together. A row with an empty
 * notation expects no reading at all.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "text/Morae.h"
#include "reading/EnglishNumbers.h"
#include "reading/NumberReading.h"
#include "reading/NumeralText.h"

namespace {

using kana::ReadDay;
using kana::ReadNumber;
using kana::ReadNumberWithCounter;
using kana::SpokenWord;

// The word as the notation writes it: ' after the mora the pitch falls from.
std::string Notation(const SpokenWord& word) {
  // Walks the morae from SplitMorae and puts ' after the one whose count equals accent: for
  // ニジュ'ーゴ, with accent 2, the morae ニ, ジュ, ー, ゴ get the mark after ジュ. Since the count starts at
  // 1, an accent of 0 never matches and the word stays unmarked, as the flat フツカ is.
  std::string text;
  int mora = 0;
  for (std::string_view part : kana::SplitMorae(word.pronunciation)) {
    text += part;
    if (++mora == word.accent) text += "'";
  }
  return text;
}

// When notation is empty, morae is not checked, so those rows carry 0.
struct ReadingRow {
  std::string digits;
  std::string counter;  // empty: the number alone
  std::string notation;  // empty: no reading
  int morae;
};

std::optional<SpokenWord> Read(const ReadingRow& row) {
  return row.counter.empty() ? ReadNumber(row.digits) : ReadNumberWithCounter(row.digits, row.counter);
}

// SCOPED_TRACE tags every failure with digits plus counter. The ASSERT_TRUE returns from CheckRows
// itself, so the rows after a missing reading go unchecked.
void CheckRows(const std::vector<ReadingRow>& rows) {
  for (const ReadingRow& row : rows) {
    SCOPED_TRACE(row.digits + row.counter);
    std::optional<SpokenWord> word = Read(row);
    if (row.notation.empty()) {
      EXPECT_FALSE(word.has_value()) << (word ? word->pronunciation : "");
      continue;
    }
    ASSERT_TRUE(word.has_value());
    EXPECT_EQ(Notation(*word), row.notation);
    EXPECT_EQ(word->morae, row.morae);
    // An accent of 0 means no fall; anything past the last mora could not be placed by Notation.
    EXPECT_GE(word->accent, 0);
    EXPECT_LE(word->accent, word->morae);
  }
}

// Small kana such as ュ and ャ join the mora before them, while ー, ッ and ン count on their own: ジュッポン
// is ジュ, ッ, ポ, ン, four morae. A lone small ァ still counts as one.
TEST(NumberReadingTest, MoraeOfPronunciations) {
  const struct {
    std::string pronunciation;
    int morae;
  } rows[] = {
      {"", 0},        {"キュー", 2},     {"ジュッポン", 4}, {"ヒャッ", 2},
      {"ヒトリ", 3},  {"パーセント", 5}, {"ショー", 2},     {"ァ", 1},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(kana::CountMorae(row.pronunciation), row.morae) << row.pronunciation;
  }
}

// Covers sound changes where a digit meets its unit, as in 3 × 百 giving サンビャク and 8 × 千 giving
// ハッセン. Commas grouping by three are accepted, and units run up to ケー, with 20 digits giving
// イッセンケー.
TEST(NumberReadingTest, WholeNumbers) {
  CheckRows({
      {"0", "", "ゼ'ロ", 2},
      {"1", "", "イ'チ", 2},
      {"2", "", "ニ'", 1},
      {"3", "", "サ'ン", 2},
      {"4", "", "ヨ'ン", 2},
      {"7", "", "ナ'ナ", 2},
      {"9", "", "キュ'ー", 2},
      {"10", "", "ジュ'ー", 2},
      {"11", "", "ジューイ'チ", 4},
      {"12", "", "ジュ'ーニ", 3},
      {"20", "", "ニジュ'ー", 3},
      {"25", "", "ニジュ'ーゴ", 4},
      {"100", "", "ヒャ'ク", 2},
      {"105", "", "ヒャク'ゴ", 3},
      {"300", "", "サンビャ'ク", 4},
      {"600", "", "ロッピャ'ク", 4},
      {"800", "", "ハッピャ'ク", 4},
      {"1000", "", "セ'ン", 2},
      {"1002", "", "セ'ンニ", 3},
      {"3000", "", "サンゼ'ン", 4},
      {"8000", "", "ハッセ'ン", 4},
      {"1983", "", "センキューヒャクハチジューサ'ン", 12},
      {"2,500", "", "ニセンゴヒャ'ク", 6},
      {"10000", "", "イチマ'ン", 4},
      {"12345", "", "イチマンニセンサンビャクヨンジュ'ーゴ", 16},
      {"1,000,000", "", "ヒャクマ'ン", 4},
      {"10000000", "", "イッセンマ'ン", 6},
      {"100000000", "", "イチオ'ク", 4},
      {"100010001", "", "イチオクイチマンイ'チ", 10},
      {"1000000000000", "", "イッチョ'ー", 4},
      {"8000000000000", "", "ハッチョ'ー", 4},
      {"10000000000000", "", "ジュッチョ'ー", 4},
      {"600000000000000", "", "ロッピャクチョ'ー", 6},
      {"10000000000000000", "", "イッケ'ー", 4},
      {"60000000000000000", "", "ロッケ'ー", 4},
      {"1000000000000000000", "", "ヒャッケ'ー", 4},
      {"10000000000000000000", "", "イッセンケ'ー", 6},
  });
}

// Leading zeros are read digit by digit, and so are digits after the point: 8.25 is ハッテンニゴ, not
// ニジューゴ. The number before テン takes ッ where it can, as イッテン and ハッテン show.
TEST(NumberReadingTest, LeadingZerosAndFractions) {
  CheckRows({
      {"007", "", "ゼロゼロナ'ナ", 6},
      {"00", "", "ゼロゼ'ロ", 4},
      {"3.14", "", "サンテンイチヨ'ン", 8},
      {"0.5", "", "ゼロテ'ンゴ", 5},
      {"10.0", "", "ジュッテンゼ'ロ", 6},
      {"1.5", "", "イッテ'ンゴ", 5},
      {"6.5", "", "ロクテ'ンゴ", 5},
      {"8.25", "", "ハッテンニ'ゴ", 6},
      {"1,234.5", "", "センニヒャクサンジューヨンテ'ンゴ", 14},
  });
}

// Commas must follow one to three leading digits and then come every three digits. A point needs
// digits on both sides, and a zero-led integer part cannot take a fraction. Full-width digits,
// signs, spaces and embedded NULs all fail. 21 digits are too many, before or after the point.
TEST(NumberReadingTest, TextsThatAreNotNumbers) {
  CheckRows({
      {"", "", "", 0},
      {",", "", "", 0},
      {",,,", "", "", 0},
      {"1,2,3", "", "", 0},
      {"12,34", "", "", 0},
      {"1,2345", "", "", 0},
      {"1234,567", "", "", 0},
      {"0,500", "", "", 0},
      {"1,000,", "", "", 0},
      {",100", "", "", 0},
      {"3.", "", "", 0},
      {".5", "", "", 0},
      {".", "", "", 0},
      {"1.2.3", "", "", 0},
      {"1.5,0", "", "", 0},
      {"00.5", "", "", 0},
      {"12a", "", "", 0},
      {"-5", "", "", 0},
      {"1 000", "", "", 0},
      {"１２", "", "", 0},
      {std::string("1\0" "2", 3), "", "", 0},
      {std::string(21, '1'), "", "", 0},
      {"1." + std::string(21, '1'), "", "", 0},
  });
}

// Twenty nines read as five groups of four, each spoken in full and followed by its unit, down to
// the last group, which has none.
TEST(NumberReadingTest, LongestNumbers) {
  std::optional<SpokenWord> largest = ReadNumber(std::string(20, '9'));
  ASSERT_TRUE(largest.has_value());
  // Each group: キューセンキューヒャクキュージューキュー, then its unit.
  EXPECT_EQ(largest->pronunciation,
            "キューセンキューヒャクキュージューキューケー"
            "キューセンキューヒャクキュージューキューチョー"
            "キューセンキューヒャクキュージューキューオク"
            "キューセンキューヒャクキュージューキューマン"
            "キューセンキューヒャクキュージューキュー");
  // Twenty digits after the point, or twenty zeros alone, are still within the limit that 21
  // exceeds.
  EXPECT_TRUE(ReadNumber("1." + std::string(20, '0')).has_value());
  EXPECT_TRUE(ReadNumber(std::string(20, '0')).has_value());
}

// Counters beginning with h, k, s, t or p sounds turn 1, 6, 8, 10 and 100 into ッ forms and voice
// or harden after 3 (サンボン, サンプン, サンガイ). The accent falls on the number. キロ words keep イチ but still
// change 6 into ロッキロ.
TEST(NumberReadingTest, CountersWithSoundChanges) {
  CheckRows({
      {"1", "本", "イ'ッポン", 4},
      {"2", "本", "ニ'ホン", 3},
      {"3", "本", "サ'ンボン", 4},
      {"4", "本", "ヨ'ンホン", 4},
      {"6", "本", "ロ'ッポン", 4},
      {"8", "本", "ハ'ッポン", 4},
      {"10", "本", "ジュ'ッポン", 4},
      {"12", "本", "ジューニ'ホン", 5},
      {"100", "本", "ヒャ'ッポン", 4},
      {"300", "本", "サンビャ'ッポン", 6},
      {"1000", "本", "セ'ンボン", 4},
      {"1", "分", "イ'ップン", 4},
      {"2", "分", "ニ'フン", 3},
      {"3", "分", "サ'ンプン", 4},
      {"4", "分", "ヨ'ンプン", 4},
      {"30", "分", "サンジュ'ップン", 6},
      {"45", "分", "ヨンジューゴ'フン", 7},
      {"3", "匹", "サ'ンビキ", 4},
      {"1", "杯", "イ'ッパイ", 4},
      {"4", "泊", "ヨ'ンパク", 4},
      {"1", "発", "イ'ッパツ", 4},
      {"1", "回", "イ'ッカイ", 4},
      {"3", "階", "サ'ンガイ", 4},
      {"6", "個", "ロ'ッコ", 3},
      {"10", "件", "ジュ'ッケン", 4},
      {"1000", "軒", "セ'ンゲン", 4},
      {"3", "足", "サ'ンゾク", 4},
      {"1", "冊", "イ'ッサツ", 4},
      {"100", "冊", "ヒャ'クサツ", 4},
      {"1", "歳", "イ'ッサイ", 4},
      {"6", "歳", "ロ'クサイ", 4},
      {"8", "歳", "ハ'ッサイ", 4},
      {"20", "才", "ニジュ'ッサイ", 5},
      {"1", "章", "イ'ッショー", 4},
      {"3", "章", "サ'ンショー", 4},
      {"6", "点", "ロ'クテン", 4},
      {"8", "頭", "ハ'ットー", 4},
      {"6", "ヶ所", "ロ'ッカショ", 4},
      {"10", "箇所", "ジュ'ッカショ", 4},
      {"8", "勝", "ハ'ッショー", 4},
      {"3", "敗", "サ'ンパイ", 4},
      {"3", "票", "サ'ンビョー", 4},
      {"1", "級", "イ'ッキュー", 4},
      {"1", "等", "イ'ットー", 4},
      {"6", "品", "ロ'ッピン", 4},
      {"10", "トン", "ジュ'ットン", 4},
      {"10", "周年", "ジュ'ッシューネン", 6},
      {"1", "ｋｍ", "イチキロメ'ートル", 8},   // kilo- keeps イチ
      {"6", "キロ", "ロッキ'ロ", 4},
      {"10", "ｋｇ", "ジュッキログ'ラム", 7},
      {"1000000000000", "本", "イッチョ'ーホン", 6},
  });
}

// These counters replace the digit's reading: 人 uses ヒトリ and フタリ and reads 4 as ヨ; 月 uses シ, シチ
// and ク; 時 takes ヨ and ク. 時間 moves the accent onto ジ, as in ヨジ'カン.
TEST(NumberReadingTest, CountersThatChangeTheDigit) {
  CheckRows({
      {"1", "人", "ヒト'リ", 3},
      {"2", "人", "フタリ'", 3},
      {"3", "人", "サ'ンニン", 4},
      {"4", "人", "ヨ'ニン", 3},
      {"11", "人", "ジューイ'チニン", 6},
      {"14", "人", "ジューヨ'ニン", 5},
      {"4", "円", "ヨ'エン", 3},
      {"1", "円", "イ'チエン", 4},
      {"2,500", "円", "ニセンゴヒャ'クエン", 8},
      {"10000", "円", "イチマ'ンエン", 6},
      {"1983", "年", "センキューヒャクハチジューサ'ンネン", 14},
      {"4", "年", "ヨ'ネン", 3},
      {"2024", "年", "ニセンニジューヨ'ネン", 9},
      {"1", "月", "イ'チガツ", 4},
      {"3", "月", "サ'ンガツ", 4},
      {"4", "月", "シ'ガツ", 3},
      {"7", "月", "シ'チガツ", 4},
      {"9", "月", "ク'ガツ", 3},
      {"10", "月", "ジュ'ーガツ", 4},
      {"12", "月", "ジューニ'ガツ", 5},
      {"3", "時", "サ'ンジ", 3},
      {"4", "時", "ヨ'ジ", 2},
      {"7", "時", "シ'チジ", 3},
      {"9", "時", "ク'ジ", 2},
      {"14", "時", "ジューヨ'ジ", 4},
      {"19", "時", "ジューク'ジ", 4},
      {"3", "時間", "サンジ'カン", 5},
      {"4", "時間", "ヨジ'カン", 4},
      {"9", "時間", "クジ'カン", 4},
      {"1.5", "時間", "イッテンゴジ'カン", 8},
  });
}

// % always falls on セ of パーセント whatever the number. つ uses native words from 1 to 10. The native 日
// readings (フツカ, ヨッカ, ハツカ) are flat, and 1日 counts as イチニチ' rather than the date ツイタチ.
TEST(NumberReadingTest, CountersWithTheirOwnAccentOrWords) {
  CheckRows({
      {"10", "%", "ジュッパーセ'ント", 7},
      {"1", "%", "イッパーセ'ント", 7},
      {"100", "%", "ヒャクパーセ'ント", 7},
      {"3.5", "%", "サンテンゴパーセ'ント", 10},
      {"50", "％", "ゴジュッパーセ'ント", 8},
      {"1", "ヶ月", "イッカ'ゲツ", 5},
      {"3", "か月", "サンカ'ゲツ", 5},
      {"6", "カ月", "ロッカ'ゲツ", 5},
      {"1", "週間", "イッシュ'ーカン", 6},
      {"1", "つ", "ヒト'ツ", 3},
      {"3", "つ", "ミッツ'", 3},
      {"9", "つ", "ココ'ノツ", 4},
      {"10", "つ", "ト'ー", 2},
      {"1", "日", "イチニチ'", 4},
      {"2", "日", "フツカ", 3},
      {"4", "日", "ヨッカ", 3},
      {"8", "日", "ヨーカ", 3},
      {"10", "日", "トーカ", 3},
      {"11", "日", "ジューイ'チニチ", 6},
      {"14", "日", "ジューヨッカ", 5},
      {"17", "日", "ジューシ'チニチ", 6},
      {"19", "日", "ジューク'ニチ", 5},
      {"20", "日", "ハツカ", 3},
      {"24", "日", "ニジューヨッカ", 6},
      {"100", "日", "ヒャ'クニチ", 4},
      {"1", "秒", "イ'チビョー", 4},
      {"3", "度", "サ'ンド", 3},
      {"1", "番", "イ'チバン", 4},
      {"1", "枚", "イ'チマイ", 4},
  });
}

// Rejected are unknown counters, including the hiragana ほん, and fractions with whole-unit
// counters. Leading zeros, months outside 1 to 12, つ outside 1 to 10 and over-long numbers fail
// too, as does an empty counter passed straight to ReadNumberWithCounter.
TEST(NumberReadingTest, NumbersACounterCannotTake) {
  CheckRows({
      {"5", "冊子", "", 0},
      {"5", "ほん", "", 0},
      {"1.5", "本", "", 0},
      {"1.5", "人", "", 0},
      {"007", "本", "", 0},
      {"1,2,3", "本", "", 0},
      {"", "本", "", 0},
      {"3.", "%", "", 0},
      {"13", "月", "", 0},
      {"0", "月", "", 0},
      {"11", "つ", "", 0},
      {"0", "つ", "", 0},
      {std::string(21, '1'), "円", "", 0},
  });
  EXPECT_FALSE(ReadNumberWithCounter("5", "").has_value());
}

// ReadDay takes 1 to 31, with one leading zero allowed on a single digit ("01" but not "001"). It
// gives the native day names, with ツイタチ accented after its last mora. Days without a native name,
// such as 31, fall back to the counted reading.
TEST(NumberReadingTest, DaysOfTheMonth) {
  const struct {
    std::string digits;
    std::string notation;  // empty: not a day
  } rows[] = {
      {"1", "ツイタチ'"},      {"01", "ツイタチ'"},       {"2", "フツカ"},
      {"5", "イツカ"},         {"9", "ココノカ"},         {"14", "ジューヨッカ"},
      {"20", "ハツカ"},        {"24", "ニジューヨッカ"}, {"31", "サンジューイ'チニチ"},
      {"0", ""},               {"32", ""},                {"1.5", ""},
      {"", ""},                {"001", ""},               {"1,5", ""},
  };
  for (const auto& row : rows) {
    std::optional<SpokenWord> day = ReadDay(row.digits);
    if (row.notation.empty()) {
      EXPECT_FALSE(day.has_value()) << row.digits;
    } else {
      ASSERT_TRUE(day.has_value()) << row.digits;
      EXPECT_EQ(Notation(*day), row.notation) << row.digits;
    }
  }
}

}  // namespace

namespace {

// Full-width digits and commas become ASCII, and kanji numerals are read either by place (二〇二五) or
// through units that multiply (一億二千万). A unit alone, or units out of descending order, fail. A
// decimal before 万 or 億 is accepted only when its digits fit the unit: １．２３４５６万 needs five places
// where 万 gives four.
TEST(NumberReadingTest, NumeralsWrittenInKanjiOrMixed) {
  const struct {
    std::string written;
    std::optional<std::string> digits;
  } rows[] = {
      {"１２，８００", "12,800"}, {"１．５", "1.5"},       {"三千", "3000"},
      {"二十", "20"},             {"百二十三", "123"},    {"２万５千", "25000"},
      {"二〇二五", "2025"},       {"一億二千万", "120000000"}, {"１．２．０", "1.2.0"},
      {"万", std::nullopt},       {"万億", std::nullopt}, {"一万一億", std::nullopt},
      {"三本", std::nullopt},     {"", std::nullopt},     {"１．５万", "15000"},
      {"２．３５億", "235000000"}, {"１．２３４５６万", std::nullopt}, {"１．５千", std::nullopt},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(kana::NumeralsAsDigits(row.written), row.digits) << row.written;
  }
}

// Each reading is computed in the row's initialiser, so the table holds results rather than
// inputs. How-many words read 何 as ナン with the same sound changes (ナンボン). 数 takes 十 and 本 as
// スージュッポン, while 幾 gets nothing. Dotted numbers need at least two points with digits between them.
// A fraction speaks the denominator first, then ブンノ, then the numerator.
TEST(NumberReadingTest, HowManyVersionsAndFractions) {
  const struct {
    std::optional<SpokenWord> word;
    std::string notation;  // empty: no reading
  } rows[] = {
      {kana::ReadHowMany("", "人"), "ナ'ンニン"},
      {kana::ReadHowMany("", "本"), "ナ'ンボン"},
      {kana::ReadHowMany("万", "人"), "ナンマ'ンニン"},
      {kana::ReadHowMany("百", ""), "ナンビャ'ク"},
      {kana::ReadHowMany("", ""), ""},
      {kana::ReadHowMany("万千", ""), ""},
      {kana::ReadHowMany("", "犬"), ""},
      {kana::ReadVagueNumber("数", "十", "本"), "スージュ'ッポン"},
      {kana::ReadVagueNumber("数", "", "日"), "スー'ジツ"},
      {kana::ReadVagueNumber("幾", "", "人"), ""},
      {kana::ReadDottedNumbers("1.2.0"), "イッテンニテンゼ'ロ"},
      {kana::ReadDottedNumbers("10.6.12"), "ジュッテンロクテンジュ'ーニ"},
      {kana::ReadDottedNumbers("1.5"), ""},
      {kana::ReadDottedNumbers("1..2"), ""},
      {kana::ReadFraction("2", "3"), "サンブンノニ'"},
      {kana::ReadFraction("1", "10"), "ジューブンノイ'チ"},
      {kana::ReadFraction("x", "3"), ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.notation);
    if (row.notation.empty()) {
      EXPECT_FALSE(row.word.has_value());
    } else {
      ASSERT_TRUE(row.word.has_value());
      EXPECT_EQ(Notation(*row.word), row.notation);
    }
  }
}

// The ending is matched regardless of case ("ND") and must be the number's own suffix, so 1th and
// 11st fail. Only two-digit ordinals are read: 0 and 100 give nothing.
TEST(NumberReadingTest, EnglishOrdinals) {
  const struct {
    std::string digits, ending;
    std::optional<std::string> said;
  } rows[] = {
      {"1", "st", "ファースト"},        {"2", "ND", "セカンド"},     {"3", "rd", "サード"},
      {"11", "th", "イレブンス"},       {"12", "th", "トゥエルフス"}, {"20", "th", "トゥエンティエス"},
      {"21", "st", "トゥエンティファースト"}, {"99", "th", "ナインティナインス"},
      {"1", "th", std::nullopt},        {"11", "st", std::nullopt},  // not the number's own ending
      {"100", "th", std::nullopt},      {"0", "th", std::nullopt},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(kana::ReadEnglishOrdinal(row.digits, row.ending), row.said) << row.digits << row.ending;
  }
}

}  // namespace
