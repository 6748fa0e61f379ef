/*
 * Reads numbers as one katakana word with a pitch accent. Digit text is checked by
 * ParseWrittenNumber and cut into words by SpellNumber, and Join glues those words while
 * remembering where the last one starts, since the accent is placed from that point. Counter
 * readings first try a whole-word table entry for small values; otherwise they reshape the last
 * number word (gemination, special digit forms, the sound after ン) and append the counter's kana.
 * Vague numbers, dotted numbers and fractions reuse the same element and accent steps.
 */
#include "reading/NumberReading.h"

#include <vector>

#include "reading/CounterTable.h"
#include "reading/NumberElements.h"
#include "text/Morae.h"

namespace kana {

namespace {

// The pitch cannot fall right after ッ, ン or ー: it falls one mora earlier.
int MoveOffSpecialMora(std::string_view pronunciation, int nucleus) {
  // The nucleus is counted from 1, so morae[nucleus - 1] is the mora the fall comes after; the
  // loop steps back over special morae but never below 1. Example: ジュー + ニ gives nucleus 2, where
  // morae[1] is ー, so it becomes 1.
  std::vector<std::string_view> morae = SplitMorae(pronunciation);
  while (nucleus > 1 && IsSpecialMora(morae[static_cast<std::size_t>(nucleus - 1)])) --nucleus;
  return nucleus;
}

struct JoinedNumber {
  std::string pronunciation;
  int morae = 0;
  int lastElementStart = 0;  // morae in front of the last element
};

JoinedNumber Join(const std::vector<NumberElement>& elements) {
  JoinedNumber joined;
  for (const NumberElement& element : elements) {
    // Recorded before each append, so after the loop it holds the morae in front of the last
    // element, or 0 for a single element.
    joined.lastElementStart = CountMorae(joined.pronunciation);
    joined.pronunciation += element.kana;
  }
  joined.morae = CountMorae(joined.pronunciation);
  return joined;
}

SpokenWord MakeWord(std::string pronunciation, int accent) {
  int morae = CountMorae(pronunciation);
  return SpokenWord{std::move(pronunciation), morae, accent};
}

// A compound number is accented on the first mora of its last word
// (センキューヒャクハチジューサ'ン, ゴヒャ'ク); a last word of one mora pulls the
// fall in front of it (ジュ'ーニ, ニジュ'ーゴ).
SpokenWord PlainNumberWord(const std::vector<NumberElement>& elements) {
  JoinedNumber joined = Join(elements);
  int nucleus = joined.lastElementStart + 1;
  // Example 25, ニ ジュー ゴ: lastElementStart is 3 and ゴ is one mora, so the fall starts at 3 and
  // moves off ー to 2, giving ニジュ'ーゴ. A lone one-mora number such as ニ keeps nucleus 1.
  if (joined.morae - joined.lastElementStart == 1 && joined.lastElementStart > 0) {
    nucleus = MoveOffSpecialMora(joined.pronunciation, joined.lastElementStart);
  }
  return SpokenWord{std::move(joined.pronunciation), joined.morae, nucleus};
}

// Reached only for a last word ending in ン. サン and ヨン as digits pick their own forms, and every
// other ン word takes afterOtherN. An empty form falls back to the plain counter.
std::string_view CounterAfterN(const CounterRule& rule, const NumberElement& last) {
  std::string_view form = rule.afterOtherN;
  if (last.kind == ElementKind::Digit && last.digit == 3) form = rule.afterSan;
  if (last.kind == ElementKind::Digit && last.digit == 4) form = rule.afterYon;
  return form.empty() ? rule.plain : form;
}

// Changes the number's last word for the counter and gives the counter's kana.
std::string_view FitLastWordToCounter(const CounterRule& rule, NumberElement& last) {
  if (last.kind == ElementKind::FractionDigit) return rule.plain;
  // Gemination is tried before the 4/7/9 forms. A geminated word takes the counter's geminated
  // kana instead of the plain one.
  if (rule.gemination != 0 && Geminate(last, rule.gemination)) return rule.geminated;
  if (last.kind == ElementKind::Digit) {
    std::string_view digitForm;
    if (last.digit == 4) digitForm = rule.four;
    if (last.digit == 7) digitForm = rule.seven;
    if (last.digit == 9) digitForm = rule.nine;
    if (!digitForm.empty()) {
      last.kana = std::string(digitForm);
      return rule.plain;
    }
  }
  if (last.kana.ends_with("ン")) return CounterAfterN(rule, last);
  return rule.plain;
}

SpokenWord CounterWord(std::vector<NumberElement> elements, const CounterRule& rule) {
  NumberElement& last = elements.back();
  // The 4 and the counter are replaced together by one form, read flat. This needs at least one
  // element.
  if (last.kind == ElementKind::Digit && last.digit == 4 && !rule.fourWithCounter.empty()) {
    elements.pop_back();
    std::string pronunciation = Join(elements).pronunciation;
    pronunciation += rule.fourWithCounter;
    return MakeWord(std::move(pronunciation), 0);
  }
  // Must run before Join, because it may rewrite last.kana, which changes both the pronunciation
  // and the mora count.
  std::string_view counterKana = FitLastWordToCounter(rule, last);
  JoinedNumber number = Join(elements);
  // With accentInCounter n, the fall lands n morae into the counter. Example: サン (2 morae) with n
  // = 1 gives nucleus 3, the counter's first mora.
  int nucleus = rule.accentInCounter == 0
                    ? MoveOffSpecialMora(number.pronunciation, number.lastElementStart + 1)
                    : number.morae + rule.accentInCounter;
  number.pronunciation += counterKana;
  return MakeWord(std::move(number.pronunciation), nucleus);
}

}  // namespace

std::optional<SpokenWord> ReadNumber(std::string_view digits) {
  std::optional<WrittenNumber> number = ParseWrittenNumber(digits);
  if (!number) return std::nullopt;
  return PlainNumberWord(SpellNumber(*number));
}

std::optional<SpokenWord> ReadNumberWithCounter(std::string_view digits, std::string_view counter) {
  const CounterRule* rule = FindCounter(counter);
  std::optional<WrittenNumber> number = ParseWrittenNumber(digits);
  // Digit-by-digit numbers such as "007" take no counter.
  if (rule == nullptr || !number || number->digitByDigit) return std::nullopt;
  bool hasFraction = !number->fraction.empty();
  if (hasFraction && !rule->takesFractions) return std::nullopt;
  int value = SmallValue(*number);
  // largest 0 means no limit. SmallValue's -1 for large numbers fails any limit.
  if (rule->largest != 0 && (value < 1 || value > rule->largest)) return std::nullopt;
  if (!hasFraction) {
    if (const WholeReading* whole = FindWholeReading(rule->surface, value)) {
      return MakeWord(std::string(whole->pronunciation), whole->accent);
    }
  }
  // An empty plain form means the counter only has whole-word readings, so values missing from
  // that table give nothing.
  if (rule->plain.empty()) return std::nullopt;
  return CounterWord(SpellNumber(*number), *rule);
}

std::optional<SpokenWord> ReadDay(std::string_view digits) {
  // Dates are often written with a zero in front: 2024-01-05.
  if (digits.size() == 2 && digits[0] == '0') digits.remove_prefix(1);
  std::optional<WrittenNumber> number = ParseWrittenNumber(digits);
  if (!number || !number->fraction.empty()) return std::nullopt;
  int value = SmallValue(*number);
  if (value < 1 || value > 31) return std::nullopt;
  if (value == 1) return MakeWord("ツイタチ", 4);
  return ReadNumberWithCounter(digits, "日");
}

}  // namespace kana

namespace kana {

namespace {

// Words that stand for an unknown number, and the units after them as they
// sound there: 何 ends in ン (ナンビャク, ナンゼン), 数 in ー (スーヒャク).
struct VagueNumber {
  std::string_view written;
  std::string_view kana;
  std::string_view units[6];  // 十 百 千 万 億 兆
};
// Each units entry lines up by index with kUnitMarks and kUnitKinds.
constexpr VagueNumber kVagueNumbers[] = {
    {"何", "ナン", {"ジュー", "ビャク", "ゼン", "マン", "オク", "チョー"}},
    {"数", "スー", {"ジュー", "ヒャク", "セン", "マン", "オク", "チョー"}},
};
constexpr std::string_view kUnitMarks[6] = {"十", "百", "千", "万", "億", "兆"};
constexpr ElementKind kUnitKinds[6] = {ElementKind::Ten,       ElementKind::Hundred,   ElementKind::Thousand,
                                       ElementKind::GroupUnit, ElementKind::GroupUnit, ElementKind::GroupUnit};

}  // namespace

std::optional<SpokenWord> ReadVagueNumber(std::string_view word, std::string_view units, std::string_view counter) {
  const VagueNumber* vague = nullptr;
  for (const VagueNumber& candidate : kVagueNumbers) {
    if (candidate.written == word) vague = &candidate;
  }
  // 何 alone with neither units nor counter is refused.
  if (vague == nullptr || (units.empty() && counter.empty())) return std::nullopt;
  // Days counted loosely are ジツ: 数日 スージツ.
  if (word == "数" && units.empty() && counter == "日") return MakeWord("スージツ", 2);
  // The kind is Multiplier, not Digit, so FitLastWordToCounter skips the digit forms. With no
  // units, 何本 reaches CounterAfterN through ナン and takes afterOtherN.
  std::vector<NumberElement> elements = {{std::string(vague->kana), ElementKind::Multiplier, 0}};
  std::size_t lastUnit = std::size(kUnitMarks);
  while (!units.empty()) {
    std::size_t found = std::size(kUnitMarks);
    for (std::size_t index = 0; index < std::size(kUnitMarks); ++index) {
      if (units.starts_with(kUnitMarks[index])) found = index;
    }
    if (found == std::size(kUnitMarks)) return std::nullopt;
    // Units fall in size (何千万, 数百), never 何万千 or 何十百.
    const bool large = kUnitKinds[found] == ElementKind::GroupUnit;
    if (lastUnit != std::size(kUnitMarks)) {
      const bool lastLarge = kUnitKinds[lastUnit] == ElementKind::GroupUnit;
      // Small units are indices 0-2 and large ones 3-5. A small unit may not follow a large one,
      // and within one class the index must fall strictly. So 何千万 passes, while 何十百 (0 then 1) and
      // 何万億 (3 then 4) fail.
      if ((lastLarge && !large) || (lastLarge == large && found >= lastUnit)) return std::nullopt;
    }
    elements.push_back({std::string(vague->units[found]), kUnitKinds[found], 0});
    units.remove_prefix(kUnitMarks[found].size());
    lastUnit = found;
  }
  if (counter.empty()) return PlainNumberWord(elements);
  const CounterRule* rule = FindCounter(counter);
  if (rule == nullptr || rule->plain.empty()) return std::nullopt;
  return CounterWord(std::move(elements), *rule);
}

std::optional<SpokenWord> ReadHowMany(std::string_view units, std::string_view counter) {
  return ReadVagueNumber("何", units, counter);
}

std::optional<SpokenWord> ReadDottedNumbers(std::string_view digits) {
  std::vector<NumberElement> elements;
  int parts = 0;
  while (true) {
    const std::size_t point = digits.find('.');
    std::optional<WrittenNumber> part = ParseWrittenNumber(digits.substr(0, point));
    if (!part || !part->fraction.empty()) return std::nullopt;
    if (!elements.empty()) {
      // The previous word shortens before テン, so イチ becomes イッ, as in イッテン.
      Geminate(elements.back(), kGeminatesST);
      elements.push_back({"テン", ElementKind::Point, 0});
    }
    for (NumberElement& element : SpellNumber(*part)) elements.push_back(std::move(element));
    ++parts;
    // When no point is found, substr(0, npos) took the whole remaining text as the last part.
    if (point == std::string_view::npos) break;
    digits.remove_prefix(point + 1);
  }
  // Fewer than three parts (one point) is left to ReadNumber, which reads the digits after the
  // point one by one.
  if (parts < 3) return std::nullopt;
  return PlainNumberWord(elements);
}

std::optional<SpokenWord> ReadFraction(std::string_view numerator, std::string_view denominator) {
  std::optional<SpokenWord> over = ReadNumber(denominator);
  std::optional<SpokenWord> part = ReadNumber(numerator);
  if (!over || !part) return std::nullopt;
  std::string pronunciation = over->pronunciation + "ブンノ";
  const int before = CountMorae(pronunciation);
  pronunciation += part->pronunciation;
  // The numerator's accent is shifted by the morae in front of it. Example 2/3: サンブンノ is 5 morae
  // and ニ has accent 1, giving 6.
  return MakeWord(std::move(pronunciation), before + part->accent);
}

}  // namespace kana
