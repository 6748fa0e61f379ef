/*
 * Turns written Arabic numbers into a list of kana elements, each tagged with its kind and digit.
 * ParseWrittenNumber checks the text and splits it into whole and fraction digits, marking codes
 * with leading zeros. SpellNumber then reads the whole in Japanese groups of four digits, followed
 * by テン and one element for each fraction digit. Geminate shortens an element's last sound before
 * a unit, and SmallValue gives the plain value of a short whole.
 */
#include "reading/NumberElements.h"

#include <array>

namespace kana {

namespace {

constexpr std::array<std::string_view, 10> kDigitWords = {
    "ゼロ", "イチ", "ニ", "サン", "ヨン", "ゴ", "ロク", "ナナ", "ハチ", "キュー"};

// Groups of four digits, from the lowest: 一, 万, 億, 兆, 京.
constexpr std::array<std::string_view, 5> kGroupUnits = {"", "マン", "オク", "チョー", "ケー"};

// 兆 starts with a t-sound and 京 with a k-sound: イッチョー, ジュッケー.
constexpr std::array<unsigned, 5> kGroupUnitGemination = {0, 0, 0, kGeminatesST, kGeminatesKH};

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

bool AllDigits(std::string_view text) {
  for (char character : text) {
    if (!IsDigit(character)) return false;
  }
  return true;
}

// "2,500" gives "2500"; commas must cut the digits into groups of three
// from the right, with one to three digits in front.
std::optional<std::string> RemoveGroupCommas(std::string_view whole) {
  // Without commas the text passes unchanged, even when it is empty or holds non-digits; the
  // caller checks for both.
  if (whole.find(',') == std::string_view::npos) return std::string(whole);
  std::string digits;
  std::size_t groupStart = 0;
  bool first = true;
  while (true) {
    std::size_t comma = whole.find(',', groupStart);
    std::string_view group = whole.substr(groupStart, comma == std::string_view::npos
                                                          ? std::string_view::npos
                                                          : comma - groupStart);
    // 2,500 passes as 2 then 500; 25,00 and a trailing comma fail here, the latter because the
    // empty group after it is not three long, and 0,500 fails on its leading zero.
    bool sizeFits = first ? (!group.empty() && group.size() <= 3) : group.size() == 3;
    if (!sizeFits || !AllDigits(group)) return std::nullopt;
    if (first && group[0] == '0') return std::nullopt;
    digits += group;
    first = false;
    if (comma == std::string_view::npos) return digits;
    groupStart = comma + 1;
  }
}

void Append(std::vector<NumberElement>& elements, std::string_view kana, ElementKind kind,
            int digit = 0) {
  elements.push_back(NumberElement{std::string(kana), kind, digit});
}

// One group of four digits (not all zero), e.g. "1983" or "0500".
// `unitFollows`: 1000万 is イッセンマン, while 1000 alone is セン.
void SpellGroup(std::string_view group, bool unitFollows, std::vector<NumberElement>& elements) {
  int thousands = group[0] - '0';
  int hundreds = group[1] - '0';
  int tens = group[2] - '0';
  int ones = group[3] - '0';
  // One thousand takes its own イッ only when it stands alone before a group unit: 1000万 is イッセンマン,
  // but 1500万 is センゴヒャクマン and 1000 is セン.
  if (thousands == 1 && unitFollows && hundreds == 0 && tens == 0 && ones == 0) {
    Append(elements, "イッ", ElementKind::Multiplier, 1);
    Append(elements, "セン", ElementKind::Thousand);
  } else if (thousands == 3) {
    Append(elements, "サン", ElementKind::Multiplier, 3);
    Append(elements, "ゼン", ElementKind::Thousand);
  } else if (thousands == 8) {
    Append(elements, "ハッ", ElementKind::Multiplier, 8);
    Append(elements, "セン", ElementKind::Thousand);
  } else if (thousands > 0) {
    if (thousands > 1) Append(elements, kDigitWords[thousands], ElementKind::Multiplier, thousands);
    Append(elements, "セン", ElementKind::Thousand);
  }
  // The Multiplier elements written here already hold the short or voiced forms: サンビャク, ロッピャク,
  // ハッピャク.
  if (hundreds == 3) {
    Append(elements, "サン", ElementKind::Multiplier, 3);
    Append(elements, "ビャク", ElementKind::Hundred);
  } else if (hundreds == 6 || hundreds == 8) {
    Append(elements, hundreds == 6 ? "ロッ" : "ハッ", ElementKind::Multiplier, hundreds);
    Append(elements, "ピャク", ElementKind::Hundred);
  } else if (hundreds > 0) {
    if (hundreds > 1) Append(elements, kDigitWords[hundreds], ElementKind::Multiplier, hundreds);
    Append(elements, "ヒャク", ElementKind::Hundred);
  }
  if (tens > 0) {
    if (tens > 1) Append(elements, kDigitWords[tens], ElementKind::Multiplier, tens);
    Append(elements, "ジュー", ElementKind::Ten);
  }
  if (ones > 0) Append(elements, kDigitWords[ones], ElementKind::Digit, ones);
}

void SpellWhole(std::string_view whole, std::vector<NumberElement>& elements) {
  if (whole == "0") {
    Append(elements, kDigitWords[0], ElementKind::Digit, 0);
    return;
  }
  // Pads on the left to whole groups of four: 12345 gets three zeros, 00012345, read as 0001 with
  // unit 1 (マン) and then 2345.
  std::string padded(3 - (whole.size() + 3) % 4, '0');
  padded += whole;
  std::size_t groupCount = padded.size() / 4;
  for (std::size_t index = 0; index < groupCount; ++index) {
    std::string_view group = std::string_view(padded).substr(index * 4, 4);
    // A zero group says nothing, not even its unit, so 100000000 is イチオク.
    if (group == "0000") continue;
    // unit indexes tables of five entries, so whole must hold at most twenty digits.
    std::size_t unit = groupCount - 1 - index;
    SpellGroup(group, unit > 0, elements);
    if (unit == 0) continue;
    // The group's last element, such as the イチ of 1兆, is offered the unit's gemination set before
    // the unit is appended; for マン and オク the set is zero and nothing changes.
    Geminate(elements.back(), kGroupUnitGemination[unit]);
    Append(elements, kGroupUnits[unit], ElementKind::GroupUnit);
  }
}

}  // namespace

std::optional<WrittenNumber> ParseWrittenNumber(std::string_view text) {
  std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  WrittenNumber number;
  if (point != std::string_view::npos) {
    std::string_view fraction = text.substr(point + 1);
    // A second point leaves a non-digit in the fraction, so it fails; .5 fails further on because
    // its whole is empty.
    if (fraction.empty() || !AllDigits(fraction) || fraction.size() > kMaxDigits) {
      return std::nullopt;
    }
    number.fraction = std::string(fraction);
  }
  std::optional<std::string> digits = RemoveGroupCommas(whole);
  if (!digits || digits->empty() || !AllDigits(*digits) || digits->size() > kMaxDigits) {
    return std::nullopt;
  }
  number.whole = std::move(*digits);
  // 0 alone and 0.5 are plain numbers; 007 is read digit by digit, while 01.5 fails.
  if (number.whole.size() > 1 && number.whole[0] == '0') {
    // Zeros in front are a code or a serial number; with a point they are nothing we read.
    if (point != std::string_view::npos) return std::nullopt;
    number.digitByDigit = true;
  }
  return number;
}

std::vector<NumberElement> SpellNumber(const WrittenNumber& number) {
  std::vector<NumberElement> elements;
  if (number.digitByDigit) {
    for (char digit : number.whole) Append(elements, kDigitWords[digit - '0'], ElementKind::Digit, digit - '0');
    return elements;
  }
  SpellWhole(number.whole, elements);
  if (number.fraction.empty()) return elements;
  // The element before テン is offered the t-sound set, as before チョー. SpellWhole always leaves at
  // least one element, so back() exists.
  Geminate(elements.back(), kGeminatesST);
  Append(elements, "テン", ElementKind::Point);
  for (char digit : number.fraction) {
    Append(elements, kDigitWords[digit - '0'], ElementKind::FractionDigit, digit - '0');
  }
  return elements;
}

int SmallValue(const WrittenNumber& number) {
  // The fraction is ignored, so 2,500.5 gives 2500; codes with leading zeros and wholes longer
  // than four digits give -1.
  if (number.digitByDigit || number.whole.size() > 4) return -1;
  int value = 0;
  for (char digit : number.whole) value = value * 10 + (digit - '0');
  return value;
}

bool Geminate(NumberElement& element, unsigned set) {
  std::string_view shortForm;
  // Only Digit elements are shortened here; Multiplier elements are left alone because SpellGroup
  // writes their short forms itself.
  if (element.kind == ElementKind::Digit) {
    if (element.digit == 1 && (set & kGeminatesOne)) shortForm = "イッ";
    if (element.digit == 6 && (set & kGeminatesSix)) shortForm = "ロッ";
    if (element.digit == 8 && (set & kGeminatesEight)) shortForm = "ハッ";
  } else if (element.kind == ElementKind::Ten && (set & kGeminatesTen)) {
    shortForm = "ジュッ";
  } else if (element.kind == ElementKind::Hundred && (set & kGeminatesHundred) &&
             element.kana.ends_with("ク")) {
    // ヒャク, ビャク, ピャク: the last kana ク becomes ッ.
    element.kana.replace(element.kana.size() - std::string_view("ク").size(), std::string::npos, "ッ");
    // The kana is edited in place, so ヒャク becomes ヒャッ and ビャク and ピャク keep their first sound.
    return true;
  }
  // The result tells whether the element changed. It is false when no bit in set matches the
  // element's kind and digit, as for a Thousand or GroupUnit element.
  if (shortForm.empty()) return false;
  element.kana = std::string(shortForm);
  return true;
}

}  // namespace kana
