/*
 * Holds the reading rules for counters after a number, the other spellings of those counters, and
 * the numbers that fuse with a counter into a single word. FindCounter first swaps another
 * spelling for its main surface, then scans the rules. FindWholeReading needs the counter surface
 * and the number to match exactly. All tables are static arrays searched from the start, and both
 * lookups return pointers into them, or nullptr when nothing matches. The gemination masks combine
 * flags from NumberElements.h and pick the number words that shorten to ッ before a counter.
 */
#include "reading/CounterTable.h"

#include "reading/NumberElements.h"

namespace kana {

namespace {

// Percent does not shorten ヒャク: ヒャクパーセント.
constexpr unsigned kGeminatesPercent = kGeminatesOne | kGeminatesSix | kGeminatesEight | kGeminatesTen;
// Unlike the percent set, this one leaves out one, so 1キロ stays イチキロ. Six, eight, ten and hundred
// shorten: 6キロ is ロッキロ and 100キロ is ヒャッキロ.
constexpr unsigned kGeminatesKiloSet = kGeminatesSix | kGeminatesEight | kGeminatesTen | kGeminatesHundred;

// Each rule fills only the fields it needs, and an empty reading falls back to plain. For example,
// 本 after サン takes afterSan, giving サンボン. It has no afterYon, so after ヨン it stays ホン (ヨンホン),
// while 分 sets afterYon and gives ヨンプン. After セン, afterOtherN gives センボン. 人 with four ヨ turns 4人
// into ヨニン, and 月 with largest 12 caps the number at 12. FindCounter returns the first rule whose
// surface matches, so a second rule with the same surface would never be reached.
const CounterRule kCounters[] = {
    // h-sounds: イッポン サンボン ヨンホン ロッポン ハッポン ジュッポン ヒャッポン センボン.
    {.surface = "本", .plain = "ホン", .geminated = "ポン", .gemination = kGeminatesKH,
     .afterSan = "ボン", .afterOtherN = "ボン"},
    {.surface = "匹", .plain = "ヒキ", .geminated = "ピキ", .gemination = kGeminatesKH,
     .afterSan = "ビキ", .afterOtherN = "ビキ"},
    {.surface = "杯", .plain = "ハイ", .geminated = "パイ", .gemination = kGeminatesKH,
     .afterSan = "バイ", .afterOtherN = "バイ"},
    {.surface = "分", .plain = "フン", .geminated = "プン", .gemination = kGeminatesKH,
     .afterSan = "プン", .afterYon = "プン", .afterOtherN = "プン"},
    {.surface = "泊", .plain = "ハク", .geminated = "パク", .gemination = kGeminatesKH,
     .afterSan = "パク", .afterYon = "パク", .afterOtherN = "パク"},
    {.surface = "発", .plain = "ハツ", .geminated = "パツ", .gemination = kGeminatesKH,
     .afterSan = "パツ", .afterYon = "パツ", .afterOtherN = "パツ"},
    {.surface = "歩", .plain = "ホ", .geminated = "ポ", .gemination = kGeminatesKH,
     .afterSan = "ポ", .afterOtherN = "ポ"},
    {.surface = "票", .plain = "ヒョー", .geminated = "ピョー", .gemination = kGeminatesKH,
     .afterSan = "ビョー", .afterOtherN = "ビョー"},
    {.surface = "品", .plain = "ヒン", .geminated = "ピン", .gemination = kGeminatesKH,
     .afterSan = "ピン", .afterOtherN = "ピン"},
    {.surface = "服", .plain = "フク", .geminated = "プク", .gemination = kGeminatesKH,
     .afterSan = "プク", .afterYon = "プク", .afterOtherN = "プク"},
    {.surface = "敗", .plain = "ハイ", .geminated = "パイ", .gemination = kGeminatesKH,
     .afterSan = "パイ", .afterYon = "パイ", .afterOtherN = "パイ"},
    {.surface = "拍", .plain = "ハク", .geminated = "パク", .gemination = kGeminatesKH,
     .afterSan = "パク", .afterYon = "パク", .afterOtherN = "パク"},
    // k-sounds: イッコ ロッコ ハッコ ジュッコ ヒャッコ.
    {.surface = "個", .plain = "コ", .geminated = "コ", .gemination = kGeminatesKH},
    {.surface = "回", .plain = "カイ", .geminated = "カイ", .gemination = kGeminatesKH,
     .takesFractions = true},
    {.surface = "階", .plain = "カイ", .geminated = "カイ", .gemination = kGeminatesKH,
     .afterSan = "ガイ"},
    {.surface = "軒", .plain = "ケン", .geminated = "ケン", .gemination = kGeminatesKH,
     .afterSan = "ゲン", .afterOtherN = "ゲン"},
    {.surface = "件", .plain = "ケン", .geminated = "ケン", .gemination = kGeminatesKH},
    {.surface = "曲", .plain = "キョク", .geminated = "キョク", .gemination = kGeminatesKH},
    {.surface = "級", .plain = "キュー", .geminated = "キュー", .gemination = kGeminatesKH},
    {.surface = "か所", .plain = "カショ", .geminated = "カショ", .gemination = kGeminatesKH},
    // Kilo- keeps イチ (イチキロ) but shortens the rest: ロッキロ ハッキロ ジュッキロ.
    {.surface = "キロ", .plain = "キロ", .geminated = "キロ", .gemination = kGeminatesKiloSet,
     .accentInCounter = 1, .takesFractions = true},
    {.surface = "キロメートル", .plain = "キロメートル", .geminated = "キロメートル",
     .gemination = kGeminatesKiloSet, .accentInCounter = 3, .takesFractions = true},
    {.surface = "キログラム", .plain = "キログラム", .geminated = "キログラム",
     .gemination = kGeminatesKiloSet, .accentInCounter = 3, .takesFractions = true},
    {.surface = "ヶ月", .plain = "カゲツ", .geminated = "カゲツ", .gemination = kGeminatesKH,
     .accentInCounter = 1, .takesFractions = true},
    // s-sounds and t-sounds: イッサツ ハッサツ ジュッサツ, but ロクサツ ヒャクサツ.
    {.surface = "冊", .plain = "サツ", .geminated = "サツ", .gemination = kGeminatesST},
    {.surface = "歳", .plain = "サイ", .geminated = "サイ", .gemination = kGeminatesST},
    {.surface = "足", .plain = "ソク", .geminated = "ソク", .gemination = kGeminatesST,
     .afterSan = "ゾク", .afterOtherN = "ゾク"},
    {.surface = "章", .plain = "ショー", .geminated = "ショー", .gemination = kGeminatesST},
    {.surface = "週", .plain = "シュー", .geminated = "シュー", .gemination = kGeminatesST},
    {.surface = "週間", .plain = "シューカン", .geminated = "シューカン",
     .gemination = kGeminatesST, .accentInCounter = 1, .takesFractions = true},
    {.surface = "点", .plain = "テン", .geminated = "テン", .gemination = kGeminatesST,
     .takesFractions = true},
    {.surface = "頭", .plain = "トー", .geminated = "トー", .gemination = kGeminatesST},
    {.surface = "通", .plain = "ツー", .geminated = "ツー", .gemination = kGeminatesST},
    {.surface = "着", .plain = "チャク", .geminated = "チャク", .gemination = kGeminatesST},
    {.surface = "勝", .plain = "ショー", .geminated = "ショー", .gemination = kGeminatesST},
    {.surface = "周", .plain = "シュー", .geminated = "シュー", .gemination = kGeminatesST},
    {.surface = "周年", .plain = "シューネン", .geminated = "シューネン", .gemination = kGeminatesST},
    {.surface = "世紀", .plain = "セーキ", .geminated = "セーキ", .gemination = kGeminatesST},
    {.surface = "等", .plain = "トー", .geminated = "トー", .gemination = kGeminatesST},
    {.surface = "隻", .plain = "セキ", .geminated = "セキ", .gemination = kGeminatesST},
    {.surface = "室", .plain = "シツ", .geminated = "シツ", .gemination = kGeminatesST},
    {.surface = "式", .plain = "シキ", .geminated = "シキ", .gemination = kGeminatesST},
    {.surface = "節", .plain = "セツ", .geminated = "セツ", .gemination = kGeminatesST},
    {.surface = "升", .plain = "ショー", .geminated = "ショー", .gemination = kGeminatesST},
    {.surface = "トン", .plain = "トン", .geminated = "トン", .gemination = kGeminatesST, .takesFractions = true},
    {.surface = "丁目", .plain = "チョーメ", .geminated = "チョーメ", .gemination = kGeminatesST},
    {.surface = "%", .plain = "パーセント", .geminated = "パーセント",
     .gemination = kGeminatesPercent, .accentInCounter = 3, .takesFractions = true},
    // Counters that change the digit in front of them.
    {.surface = "人", .plain = "ニン", .four = "ヨ"},
    {.surface = "円", .plain = "エン", .four = "ヨ", .takesFractions = true},
    {.surface = "年", .plain = "ネン", .four = "ヨ", .takesFractions = true},
    {.surface = "時", .plain = "ジ", .four = "ヨ", .seven = "シチ", .nine = "ク"},
    {.surface = "時間", .plain = "ジカン", .four = "ヨ", .nine = "ク", .accentInCounter = 1,
     .takesFractions = true},
    {.surface = "月", .plain = "ガツ", .four = "シ", .seven = "シチ", .nine = "ク", .largest = 12},
    {.surface = "日", .plain = "ニチ", .seven = "シチ", .nine = "ク", .fourWithCounter = "ヨッカ"},
    // Counters that change nothing.
    {.surface = "秒", .plain = "ビョー", .takesFractions = true},
    {.surface = "度", .plain = "ド", .takesFractions = true},
    {.surface = "倍", .plain = "バイ", .takesFractions = true},
    {.surface = "番", .plain = "バン"},
    {.surface = "台", .plain = "ダイ"},
    {.surface = "名", .plain = "メイ"},
    {.surface = "枚", .plain = "マイ"},
    {.surface = "位", .plain = "イ"},
    {.surface = "号", .plain = "ゴー"},
    {.surface = "ドル", .plain = "ドル", .takesFractions = true},
    {.surface = "ユーロ", .plain = "ユーロ", .takesFractions = true},
    {.surface = "ポンド", .plain = "ポンド", .takesFractions = true},
    {.surface = "グラム", .plain = "グラム", .takesFractions = true},
    {.surface = "メートル", .plain = "メートル", .takesFractions = true},
    {.surface = "リットル", .plain = "リットル", .takesFractions = true},
    {.surface = "平方メートル", .plain = "ヘーホーメートル", .takesFractions = true},
    {.surface = "立方メートル", .plain = "リッポーメートル", .takesFractions = true},
    {.surface = "平方センチメートル", .plain = "ヘーホーセンチメートル", .takesFractions = true},
    {.surface = "平方キロメートル", .plain = "ヘーホーキロメートル", .takesFractions = true},
    {.surface = "平方ミリメートル", .plain = "ヘーホーミリメートル", .takesFractions = true},
    {.surface = "立方センチメートル", .plain = "リッポーセンチメートル", .takesFractions = true},
    {.surface = "つ", .plain = "", .largest = 10},
    // Counters that take ヒト and フタ for one and two (ヒトキレ, フタサラ).
    {.surface = "切れ", .plain = "キレ"},
    {.surface = "皿", .plain = "サラ"},
    {.surface = "袋", .plain = "フクロ"},
    {.surface = "箱", .plain = "ハコ"},
    {.surface = "晩", .plain = "バン"},
    {.surface = "口", .plain = "クチ"},
    {.surface = "桁", .plain = "ケタ"},
    {.surface = "通り", .plain = "トーリ"},
};

// Maps another way of writing a counter to the surface its rule is stored under.
struct CounterSpelling {
  std::string_view written;
  std::string_view surface;
};

// Every target surface here has a rule in kCounters; a target without one would make FindCounter
// return nullptr for that spelling. Width and case variants are listed separately because matching
// is exact: ％ maps to the rule for %, and ㎞ and ｋｍ both map to キロメートル.
const CounterSpelling kOtherSpellings[] = {
    {"才", "歳"},   {"か月", "ヶ月"}, {"カ月", "ヶ月"}, {"ケ月", "ヶ月"},
    {"ヵ月", "ヶ月"}, {"箇月", "ヶ月"}, {"％", "%"},  {"℃", "度"},   {"°", "度"},
    {"ヶ所", "か所"}, {"ヵ所", "か所"}, {"カ所", "か所"}, {"ケ所", "か所"}, {"箇所", "か所"},
    {"ｋｍ", "キロメートル"}, {"㎞", "キロメートル"}, {"ｋｇ", "キログラム"}, {"㎏", "キログラム"},
    {"㎡", "平方メートル"}, {"㎥", "立方メートル"}, {"㎠", "平方センチメートル"}, {"㎢", "平方キロメートル"},
    {"㎟", "平方ミリメートル"}, {"㎤", "立方センチメートル"},
    // Units the dictionary knows only as letters (500g, 2L, 5m).
    {"ｇ", "グラム"},       {"ｍ", "メートル"},     {"Ｌ", "リットル"}, {"ｌ", "リットル"},
};

// Keyed by the main surface of a counter, because FindWholeReading compares the counter as given
// and does not look at other spellings. For つ, every number from 1 to 10 (its largest) has an
// entry, which its empty plain reading depends on. 日 covers only 1 to 10 and 20. Other days use
// the 日 rule, where a last digit 4 takes fourWithCounter, so 14 is ジューヨッカ.
const WholeReading kWholeReadings[] = {
    {"人", 1, "ヒトリ", 2},    {"人", 2, "フタリ", 3},

    {"つ", 1, "ヒトツ", 2},    {"つ", 2, "フタツ", 3},    {"つ", 3, "ミッツ", 3},
    {"つ", 4, "ヨッツ", 3},    {"つ", 5, "イツツ", 2},    {"つ", 6, "ムッツ", 3},
    {"つ", 7, "ナナツ", 2},    {"つ", 8, "ヤッツ", 3},    {"つ", 9, "ココノツ", 2},
    {"つ", 10, "トー", 1},

    {"切れ", 1, "ヒトキレ", 2}, {"切れ", 2, "フタキレ", 2}, {"皿", 1, "ヒトサラ", 2},
    {"皿", 2, "フタサラ", 2},   {"袋", 1, "ヒトフクロ", 2}, {"袋", 2, "フタフクロ", 2},
    {"箱", 1, "ヒトハコ", 2},   {"箱", 2, "フタハコ", 2},   {"晩", 1, "ヒトバン", 2},
    {"晩", 2, "フタバン", 2},   {"口", 1, "ヒトクチ", 2},   {"口", 2, "フタクチ", 2},
    {"桁", 1, "ヒトケタ", 2},   {"桁", 2, "フタケタ", 2},   {"通り", 1, "ヒトトーリ", 2},
    {"通り", 2, "フタトーリ", 2},

    // The same words count days and name them, except the first (ツイタチ).
    {"日", 1, "イチニチ", 4},  {"日", 2, "フツカ", 0},    {"日", 3, "ミッカ", 0},
    {"日", 4, "ヨッカ", 0},    {"日", 5, "イツカ", 0},    {"日", 6, "ムイカ", 0},
    {"日", 7, "ナノカ", 0},    {"日", 8, "ヨーカ", 0},    {"日", 9, "ココノカ", 0},
    {"日", 10, "トーカ", 0},   {"日", 20, "ハツカ", 0},
};

}  // namespace

// A spelling from kOtherSpellings is swapped for its main surface before the rule scan, so 才 finds
// the 歳 rule. Comparison is exact byte equality. The returned pointer refers to the static table
// and stays valid for the whole program.
const CounterRule* FindCounter(std::string_view surface) {
  for (const CounterSpelling& spelling : kOtherSpellings) {
    // No written form equals any target surface, so a swapped surface is never swapped a second
    // time by a later entry.
    if (spelling.written == surface) surface = spelling.surface;
  }
  for (const CounterRule& rule : kCounters) {
    if (rule.surface == surface) return &rule;
  }
  return nullptr;
}

// Both the counter and the number must match. 人 with 3 finds nothing here and is read by the 人
// rule instead (サンニン). Zero or negative numbers never match, since no entry holds them.
const WholeReading* FindWholeReading(std::string_view counter, int number) {
  for (const WholeReading& reading : kWholeReadings) {
    if (reading.counter == counter && reading.number == number) return &reading;
  }
  return nullptr;
}

}  // namespace kana
