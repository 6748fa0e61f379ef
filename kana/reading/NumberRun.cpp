#include "reading/NumberRun.h"

#include <string_view>

#include "reading/CounterTable.h"
#include "reading/EnglishNumbers.h"
#include "reading/LatinWords.h"
#include "reading/NumberReading.h"
#include "reading/NumeralText.h"
#include "text/Morae.h"
#include "text/Utf8.h"

namespace kana {
namespace {

// Marks in front of a number: said before it (マイナス), or said after it
// as its counter (円).
struct NumberPrefix {
  std::string_view mark;
  std::string_view spoken;   // said before the number
  std::string_view counter;  // said after it
};
constexpr NumberPrefix kNumberPrefixes[] = {
    {"－", "マイナス", ""}, {"−", "マイナス", ""}, {"‐", "マイナス", ""}, {"±", "プラスマイナス", ""},
    {"＋", "プラス", ""},
    {"￥", "", "円"},       {"¥", "", "円"},       {"＄", "", "ドル"},    {"€", "", "ユーロ"},
    {"￡", "", "ポンド"},   {"£", "", "ポンド"},
};

const NumberPrefix* FindPrefix(std::string_view mark) {
  for (const NumberPrefix& prefix : kNumberPrefixes) {
    if (prefix.mark == mark) return &prefix;
  }
  return nullptr;
}

// Numbers and counters written in kanji with a reading of their own, which
// the same number in digits does not take (20歳 is にじゅっさい as often).
struct WrittenWhole {
  std::string_view written;
  std::string_view pronunciation;
  int accent;
};
constexpr WrittenWhole kWrittenWholes[] = {
    {"二十歳", "ハタチ", 1},
};

// Counters written with a tail that adds to the counter's own reading:
// 5日間 is イツカ + カン.
struct CounterTail {
  std::string_view written;
  std::string_view counter;
  std::string_view tail;
};
constexpr CounterTail kCounterTails[] = {
    {"日間", "日", "カン"},       {"年間", "年", "カン"},       {"ヶ月間", "ヶ月", "カン"},
    {"か月間", "ヶ月", "カン"},   {"分間", "分", "カン"},       {"秒間", "秒", "カン"},
    {"時半", "時", "ハン"},       {"時間半", "時間", "ハン"},   {"年半", "年", "ハン"},
};

// A word after a counter that adds to its reading: 1日中 is イチニチ + ジュー
// (all day long), not チュー.
struct CounterSuffix {
  std::string_view counter;
  std::string_view written;
  std::string_view said;
};
constexpr CounterSuffix kCounterSuffixes[] = {
    {"日", "中", "ジュー"}, {"年", "中", "ジュー"}, {"晩", "中", "ジュー"},
};

// Digits said one by one, as in a telephone number: one-mora digits long.
constexpr std::string_view kSpokenDigits[10] = {"ゼロ", "イチ", "ニー", "サン", "ヨン",
                                                "ゴー", "ロク", "ナナ", "ハチ", "キュー"};

bool IsNumeral(const Morpheme& m) { return m.subclass1 == "数" && IsNumeralText(m.surface); }

bool IsOnlyMark(const Morpheme& m) { return m.surface == "，" || m.surface == "．"; }

bool IsPlainDigits(std::string_view digits) {
  if (digits.empty()) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The number's value for comparisons, held at a billion: a run of digits
// may be of any length.
int ValueOf(std::string_view digits) {
  constexpr int kHeldAt = 1'000'000'000;
  int value = 0;
  for (char c : digits) value = value >= kHeldAt / 10 ? kHeldAt : value * 10 + (c - '0');
  return value;
}

bool HasDigit(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    at += c.length;
    if ((c.code >= U'０' && c.code <= U'９') || (c.code >= U'0' && c.code <= U'9')) return true;
  }
  return false;
}

bool EndsInLatinLetter(std::string_view text) { return IsFullWidthLatinLetter(LastCharacter(text)); }

// Only 〇, two or more of them: no number but a placeholder.
bool IsPlaceholder(std::string_view written) {
  constexpr std::string_view kCircle = "〇";
  if (written.size() < 2 * kCircle.size()) return false;
  for (std::size_t at = 0; at < written.size(); at += kCircle.size()) {
    if (written.substr(at, kCircle.size()) != kCircle) return false;
  }
  return true;
}

struct Numerals {
  std::string written;  // as in the text
  std::string digits;   // as the number reader takes it
  std::size_t end = 0;
  bool kanjiOnly = false;
};

// The numerals from `at` on, with the commas and points between them.
std::optional<Numerals> CollectNumerals(const std::vector<Morpheme>& morphemes, std::size_t at) {
  Numerals numerals;
  std::size_t end = at;
  while (end < morphemes.size() && IsNumeral(morphemes[end]) && (end == at || !morphemes[end].spaceBefore)) {
    ++end;
  }
  // A comma or point at the end belongs to the text, not to the number.
  while (end > at && IsOnlyMark(morphemes[end - 1])) --end;
  if (end == at) return std::nullopt;
  for (std::size_t i = at; i < end; ++i) numerals.written += morphemes[i].surface;
  numerals.kanjiOnly = !HasDigit(numerals.written);
  std::optional<std::string> digits = NumeralsAsDigits(numerals.written);
  if (!digits) return std::nullopt;
  numerals.digits = std::move(*digits);
  numerals.end = end;
  return numerals;
}

Word NumberWord(std::string surface, const SpokenWord& spoken) {
  return MakeWord(WordClass::Number, std::move(surface), spoken.pronunciation, spoken.accent);
}

std::string Surfaces(const std::vector<Morpheme>& morphemes, std::size_t from, std::size_t to) {
  std::string surface;
  for (std::size_t i = from; i < to && i < morphemes.size(); ++i) surface += morphemes[i].surface;
  return surface;
}

struct RunReader {
  const std::vector<Morpheme>& morphemes;
  const std::vector<Word>& before;
  NumberRun run;

  bool At(std::size_t index, std::string_view surface) const {
    return index < morphemes.size() && morphemes[index].surface == surface && !morphemes[index].spaceBefore;
  }

  // 9:45 is クジヨンジューゴフン; two numbers that are no time are a ratio (1:2, イチタイニ).
  bool ReadTime(const Numerals& hours) {
    std::optional<Numerals> minutes = CollectNumerals(morphemes, hours.end + 1);
    if (!minutes || !IsPlainDigits(hours.digits) || !IsPlainDigits(minutes->digits)) return false;
    std::size_t end = minutes->end;
    std::vector<SpokenWord> spoken;
    if (minutes->digits.size() == 2 && ValueOf(hours.digits) <= 30 && ValueOf(minutes->digits) < 60 &&
        hours.digits.size() <= 2) {
      std::optional<SpokenWord> hour = ReadNumberWithCounter(hours.digits, "時");
      if (!hour) return false;
      spoken.push_back(*hour);
      if (minutes->digits != "00") {
        const std::string_view minute = minutes->digits[0] == '0' ? std::string_view(minutes->digits).substr(1)
                                                                  : std::string_view(minutes->digits);
        std::optional<SpokenWord> said = ReadNumberWithCounter(minute, "分");
        if (!said) return false;
        spoken.push_back(*said);
      }
      if (std::optional<Numerals> seconds = At(end, "：") ? CollectNumerals(morphemes, end + 1) : std::nullopt;
          seconds && seconds->digits.size() == 2 && ValueOf(seconds->digits) < 60) {
        if (seconds->digits != "00") {
          const std::string_view second = seconds->digits[0] == '0' ? std::string_view(seconds->digits).substr(1)
                                                                    : std::string_view(seconds->digits);
          std::optional<SpokenWord> said = ReadNumberWithCounter(second, "秒");
          if (!said) return false;
          spoken.push_back(*said);
        }
        end = seconds->end;
      }
    } else {
      std::optional<SpokenWord> left = ReadNumber(hours.digits);
      std::optional<SpokenWord> right = ReadNumber(minutes->digits);
      if (!left || !right) return false;
      spoken.push_back(*left);
      spoken.push_back(SpokenWord{"タイ", 2, 1});
      spoken.push_back(*right);
    }
    const std::size_t start = run.end;
    for (const SpokenWord& word : spoken) run.words.push_back(NumberWord({}, word));
    run.words.front().surface = Surfaces(morphemes, start, end);
    run.end = end;
    return true;
  }

  // A month and a day (4/1, 3/14, 7/7) rather than a fraction (2/3, 1/10):
  // a fraction's numerator is the smaller, and its denominator is seldom
  // past twelve where the first number could be a month; a day of the week
  // after it (3/5（金）) settles it, as 倍 after it (3/2倍) makes it a ratio.
  bool LooksLikeDate(std::string_view first, std::string_view second, std::size_t end) const {
    if (first.size() > 2 || second.size() > 2) return false;
    if (end < morphemes.size() && morphemes[end].surface == "倍") return false;
    const int month = ValueOf(first);
    const int day = ValueOf(second);
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    return month >= day || day > 12 || WeekdayAt(end);
  }

  // （月） to （日） or （祝）, as written after a date: one word of the
  // dictionary, or three.
  bool WeekdayAt(std::size_t index) const {
    constexpr std::string_view kDays[] = {"月", "火", "水", "木", "金", "土", "日", "祝"};
    if (index >= morphemes.size() || morphemes[index].spaceBefore) return false;
    const std::string one = morphemes[index].surface;
    const std::string three = Surfaces(morphemes, index, index + 3);
    for (std::string_view day : kDays) {
      const std::string written = "（" + std::string(day) + "）";
      if (one == written || three == written) return true;
    }
    return false;
  }

  // 2/3 is a fraction, サンブンノニ; 4/1 a date, シガツツイタチ, and so is 2025/4/1.
  bool ReadSlashed(const Numerals& first) {
    std::optional<Numerals> second = CollectNumerals(morphemes, first.end + 1);
    if (!second || !IsPlainDigits(first.digits) || !IsPlainDigits(second->digits)) return false;
    std::vector<SpokenWord> spoken;
    std::size_t end = second->end;
    std::optional<Numerals> third = At(end, "／") ? CollectNumerals(morphemes, end + 1) : std::nullopt;
    if (third && !IsPlainDigits(third->digits)) third.reset();
    const auto date = [&](std::string_view month, std::string_view day) {
      std::optional<SpokenWord> m = ReadNumberWithCounter(month, "月");
      std::optional<SpokenWord> d = ReadDay(day);
      if (!m || !d) return false;
      spoken.push_back(*m);
      spoken.push_back(*d);
      return true;
    };
    if (third && first.digits.size() == 4) {
      std::optional<SpokenWord> year = ReadNumberWithCounter(first.digits, "年");
      if (!year) return false;
      spoken.push_back(*year);
      if (!date(second->digits, third->digits)) return false;
      end = third->end;
    } else if (third) {
      return false;
    } else if (!LooksLikeDate(first.digits, second->digits, end) || !date(first.digits, second->digits)) {
      std::optional<SpokenWord> fraction = ReadFraction(first.digits, second->digits);
      if (!fraction) return false;
      spoken.push_back(*fraction);
    }
    const std::size_t start = run.end;
    for (const SpokenWord& word : spoken) run.words.push_back(NumberWord({}, word));
    run.words.front().surface = Surfaces(morphemes, start, end);
    run.end = end;
    return true;
  }

  // Numbers joined by hyphens: a date (2025-04-01), or a telephone number or
  // postal code read digit by digit (03-1234-5678, 100-0001, 123-4567), or
  // an address of small numbers (1-2-3 イチノニノサン). Nothing for two plain
  // numbers (3-5, a range).
  bool ReadHyphenated(const Numerals& first) {
    std::vector<Numerals> groups = {first};
    while (At(groups.back().end, "－")) {
      std::optional<Numerals> next = CollectNumerals(morphemes, groups.back().end + 1);
      if (!next || !IsPlainDigits(next->digits)) break;
      groups.push_back(std::move(*next));
    }
    for (const Numerals& group : groups) {
      if (!IsPlainDigits(group.digits)) return false;
    }
    if (groups.size() < 2) return false;
    const std::size_t start = run.end;
    std::vector<SpokenWord> spoken;
    bool date = false;
    if (groups.size() == 3 && groups[0].digits.size() == 4 && groups[1].digits.size() <= 2 &&
        groups[2].digits.size() <= 2) {
      const std::string_view month = groups[1].digits[0] == '0' ? std::string_view(groups[1].digits).substr(1)
                                                                 : std::string_view(groups[1].digits);
      std::optional<SpokenWord> year = ReadNumberWithCounter(groups[0].digits, "年");
      std::optional<SpokenWord> m = ReadNumberWithCounter(month, "月");
      std::optional<SpokenWord> day = ReadDay(groups[2].digits);
      if (year && m && day) {
        spoken = {*year, *m, *day};
        date = true;
      }
    }
    bool leadingZero = false;
    bool small = true;
    for (const Numerals& group : groups) {
      leadingZero = leadingZero || group.digits[0] == '0';
      small = small && group.digits.size() <= 3;
    }
    // Three or more small numbers are an address, said with ノ between them
    // (港区1-2-3 イチノニノサン); a telephone number starts with 0.
    if (!date && !leadingZero && small && groups.size() >= 3) {
      std::string said;
      for (const Numerals& group : groups) {
        std::optional<SpokenWord> number = ReadNumber(group.digits);
        if (!number) return false;
        if (!said.empty()) said += "ノ";
        said += number->pronunciation;
      }
      run.words.push_back(MakeWord(WordClass::Content, Surfaces(morphemes, start, groups.back().end), said, 0));
      run.end = groups.back().end;
      return true;
    }
    if (!date) {
      // Three digits and four are a postal code (123-4567), not a range.
      const bool postalCode = groups.size() == 2 && groups[0].digits.size() == 3 && groups[1].digits.size() == 4;
      if (!leadingZero && groups.size() < 3 && !postalCode) return false;
      for (const Numerals& group : groups) {
        std::string digits;
        for (char c : group.digits) digits += kSpokenDigits[c - '0'];
        spoken.push_back(SpokenWord{digits, CountMorae(digits), 0});
      }
    }
    for (std::size_t index = 0; index < spoken.size(); ++index) {
      if (index > 0 && !date) run.words.push_back(PauseWord(Pause::Comma, "－"));
      run.words.push_back(NumberWord({}, spoken[index]));
    }
    run.words.front().surface = Surfaces(morphemes, start, groups.back().end);
    // A code said digit by digit makes no compound with a noun after it
    // (〒100-0001 東京都); particles still join it.
    if (!date) run.words.back().wordClass = WordClass::Content;
    run.end = groups.back().end;
    return true;
  }

  // The counter after the number, as the counter table names it, and the
  // morphemes it takes; nothing when none follows.
  struct Counter {
    std::string_view name;
    std::string_view tail;
    std::size_t end;
  };
  std::optional<Counter> CounterAt(std::size_t index) const {
    if (index >= morphemes.size() || morphemes[index].spaceBefore) return std::nullopt;
    const Morpheme& m = morphemes[index];
    for (const CounterTail& tail : kCounterTails) {
      if (m.surface == tail.written) return Counter{tail.counter, tail.tail, index + 1};
    }
    const bool countsThings = (m.subclass1 == "接尾" && m.subclass2 == "助数詞") || m.surface == "つ" ||
                              m.partOfSpeech == "名詞" || m.partOfSpeech == "記号";
    if (!countsThings || FindCounter(m.surface) == nullptr) return std::nullopt;
    for (const CounterSuffix& suffix : kCounterSuffixes) {
      if (suffix.counter == m.surface && At(index + 1, suffix.written)) {
        return Counter{m.surface, suffix.said, index + 2};
      }
    }
    return Counter{m.surface, {}, index + 1};
  }

  // 3分の1 and 三分の一 are fractions, サンブンノイチ, not minutes.
  bool ReadFractionInWords(const Numerals& denominator, const Counter& counter) {
    if (counter.name != "分" || !counter.tail.empty() || !At(counter.end, "の")) return false;
    std::optional<Numerals> numerator = CollectNumerals(morphemes, counter.end + 1);
    if (!numerator || !IsPlainDigits(numerator->digits) || !IsPlainDigits(denominator.digits)) return false;
    std::optional<SpokenWord> fraction = ReadFraction(numerator->digits, denominator.digits);
    if (!fraction) return false;
    run.words.push_back(NumberWord(Surfaces(morphemes, run.end, numerator->end), *fraction));
    run.end = numerator->end;
    return true;
  }

  bool ReadCounted(const Numerals& numerals, std::string_view prefixCounter) {
    const std::size_t start = run.end;
    std::optional<Counter> counter =
        prefixCounter.empty() ? CounterAt(numerals.end) : Counter{prefixCounter, {}, numerals.end};
    if (counter && prefixCounter.empty() && ReadFractionInWords(numerals, *counter)) return true;
    std::optional<SpokenWord> spoken;
    std::size_t end = numerals.end;
    if (counter) {
      const std::string written = numerals.written + Surfaces(morphemes, numerals.end, counter->end);
      for (const WrittenWhole& whole : kWrittenWholes) {
        if (prefixCounter.empty() && whole.written == written) {
          spoken = SpokenWord{std::string(whole.pronunciation), 0, whole.accent};
        }
      }
      const bool dayOfMonth = counter->name == "日" && counter->tail.empty() && !before.empty() &&
                              before.back().surface.ends_with("月");
      if (!spoken && dayOfMonth) spoken = ReadDay(numerals.digits);
      if (!spoken) spoken = ReadNumberWithCounter(numerals.digits, counter->name);
      if (spoken) {
        spoken->pronunciation += counter->tail;
        end = counter->end;
      }
    }
    if (!spoken) {
      // A lone kanji numeral keeps the dictionary's word (一から, 三の).
      if (numerals.kanjiOnly && numerals.end == start + 1 && prefixCounter.empty()) return false;
      spoken = ReadNumber(numerals.digits);
      if (!spoken) spoken = ReadDottedNumbers(numerals.digits);
    }
    if (!spoken) return false;
    run.words.push_back(NumberWord(Surfaces(morphemes, start, end), *spoken));
    run.end = end;
    return true;
  }

  // 何 or 数 with its units and counter: 何万人, 何本, 数百人.
  bool ReadHowManyAt(std::size_t at) {
    std::size_t end = at + 1;
    std::string units;
    while (end < morphemes.size() && morphemes[end].subclass1 == "数" && !morphemes[end].spaceBefore &&
           IsNumeralText(morphemes[end].surface)) {
      units += morphemes[end].surface;
      ++end;
    }
    std::optional<Counter> counter = CounterAt(end);
    std::optional<SpokenWord> spoken =
        ReadVagueNumber(morphemes[at].surface, units, counter ? counter->name : std::string_view());
    if (!spoken) return false;
    if (counter) {
      spoken->pronunciation += counter->tail;
      end = counter->end;
    }
    run.words.push_back(NumberWord(Surfaces(morphemes, at, end), *spoken));
    run.end = end;
    return true;
  }

  // 1st, 21st: an ordinal written in English is said in English.
  bool ReadEnglishOrdinalAt(const Numerals& numerals) {
    const std::size_t index = numerals.end;
    if (index >= morphemes.size() || morphemes[index].spaceBefore || !IsPlainDigits(numerals.digits)) return false;
    std::string ending;
    const std::string& written = morphemes[index].surface;
    for (std::size_t at = 0; at < written.size();) {
      const Utf8Char c = DecodeUtf8(written, at);
      at += c.length;
      if (c.code >= U'ａ' && c.code <= U'ｚ') {
        ending.push_back(static_cast<char>('a' + (c.code - U'ａ')));
      } else if (c.code >= U'Ａ' && c.code <= U'Ｚ') {
        ending.push_back(static_cast<char>('a' + (c.code - U'Ａ')));
      } else {
        return false;
      }
    }
    std::optional<std::string> said = ReadEnglishOrdinal(numerals.digits, ending);
    if (!said) return false;
    const int accent = LoanwordAccent(*said);
    run.words.push_back(NumberWord(Surfaces(morphemes, run.end, index + 1), SpokenWord{std::move(*said), 0, accent}));
    run.end = index + 1;
    return true;
  }

  // A number with 数 in a place of its own: 十数人 ジュースーニン, 百数十人.
  bool ReadNumberAndSome(const Numerals& numerals) {
    if (!At(numerals.end, "数") || !IsPlainDigits(numerals.digits)) return false;
    std::size_t end = numerals.end + 1;
    std::string units;
    while (end < morphemes.size() && IsNumeral(morphemes[end]) && !morphemes[end].spaceBefore) {
      units += morphemes[end].surface;
      ++end;
    }
    std::optional<Counter> counter = CounterAt(end);
    std::optional<SpokenWord> some =
        ReadVagueNumber("数", units, counter ? counter->name : std::string_view());
    std::optional<SpokenWord> number = ReadNumber(numerals.digits);
    if (!some || !number) return false;
    if (counter) {
      some->pronunciation += counter->tail;
      end = counter->end;
    }
    const int accent = some->accent != 0 ? number->morae + some->accent : 0;
    run.words.push_back(NumberWord(Surfaces(morphemes, run.end, end),
                                   SpokenWord{number->pronunciation + some->pronunciation, 0, accent}));
    run.end = end;
    return true;
  }

  bool Read(std::size_t at) {
    run.end = at;
    if (morphemes[at].surface == "何" || morphemes[at].surface == "数") return ReadHowManyAt(at);
    const NumberPrefix* prefix = FindPrefix(morphemes[at].surface);
    if (prefix != nullptr) {
      // A minus between two numbers is a dash (3-5), not a sign; so is one
      // written onto a name (gcc-10).
      if (!prefix->spoken.empty() && !before.empty() && before.back().pause == Pause::None &&
          (before.back().wordClass == WordClass::Number ||
           (!morphemes[at].spaceBefore && EndsInLatinLetter(before.back().surface)))) {
        return false;
      }
      ++at;
      if (at >= morphemes.size() || morphemes[at].spaceBefore) return false;
      run.end = at;
    }
    std::optional<Numerals> numerals = CollectNumerals(morphemes, at);
    if (!numerals) return false;
    if (prefix == nullptr && IsPlaceholder(numerals->written)) {
      // 〇〇 on its own stands for a name left out (〇〇さん): マルマル.
      std::string said;
      for (std::size_t i = 0; i < numerals->written.size(); i += std::string_view("〇").size()) said += "マル";
      run.words.push_back(MakeWord(WordClass::Noun, numerals->written, said, 0));
      run.end = numerals->end;
      return true;
    }
    bool read = false;
    if (prefix == nullptr && At(numerals->end, "：")) read = ReadTime(*numerals);
    if (prefix == nullptr && !read && At(numerals->end, "／")) read = ReadSlashed(*numerals);
    if (prefix == nullptr && !read && At(numerals->end, "－")) read = ReadHyphenated(*numerals);
    if (prefix == nullptr && !read) read = ReadNumberAndSome(*numerals);
    if (prefix == nullptr && !read) read = ReadEnglishOrdinalAt(*numerals);
    if (!read) read = ReadCounted(*numerals, prefix != nullptr ? prefix->counter : std::string_view());
    if (!read) return false;
    if (prefix != nullptr && !prefix->spoken.empty()) {
      Word& first = run.words.front();
      const int spokenMorae = CountMorae(prefix->spoken);
      first = MakeWord(WordClass::Number, morphemes[at - 1].surface + first.surface,
                       std::string(prefix->spoken) + first.pronunciation,
                       first.accent == 0 ? 0 : first.accent + spokenMorae);
    }
    return true;
  }
};

}  // namespace

bool MayStartNumber(const Morpheme& morpheme) {
  return morpheme.subclass1 == "数" || FindPrefix(morpheme.surface) != nullptr;
}

std::optional<NumberRun> ReadNumberRun(const std::vector<Morpheme>& morphemes, std::size_t at,
                                       const std::vector<Word>& before) {
  RunReader reader{morphemes, before, {}};
  if (!reader.Read(at)) return std::nullopt;
  return std::move(reader.run);
}

}  // namespace kana
