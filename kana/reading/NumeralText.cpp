#include "reading/NumeralText.h"

#include <cstdint>

#include "text/Utf8.h"

namespace kana {
namespace {

struct Numeral {
  char32_t character;
  int digit;           // 0..9, or -1 for a unit
  std::uint64_t unit;  // 10, 100, 1000 (inside a group of four) or 10^4, 10^8, 10^12
};

constexpr Numeral kNumerals[] = {
    {U'〇', 0, 0},  {U'零', 0, 0},   {U'一', 1, 0},     {U'二', 2, 0},      {U'三', 3, 0},
    {U'四', 4, 0},  {U'五', 5, 0},   {U'六', 6, 0},     {U'七', 7, 0},      {U'八', 8, 0},
    {U'九', 9, 0},  {U'十', -1, 10}, {U'百', -1, 100},  {U'千', -1, 1000},  {U'万', -1, 10000},
    {U'億', -1, 100000000},          {U'兆', -1, 1000000000000},
};

std::optional<Numeral> NumeralOf(char32_t c) {
  if (c >= U'０' && c <= U'９') return Numeral{c, static_cast<int>(c - U'０'), 0};
  if (c >= U'0' && c <= U'9') return Numeral{c, static_cast<int>(c - U'0'), 0};
  for (const Numeral& numeral : kNumerals) {
    if (numeral.character == c) return numeral;
  }
  return std::nullopt;
}

char PunctuationOf(char32_t c) {
  if (c == U'，' || c == U',') return ',';
  if (c == U'．' || c == U'.') return '.';
  return 0;
}

// A number written with units: 三千二百, ２万５千, 十二. Each group of four
// digits is built from its digits and 十 百 千, then scaled by 万 億 兆.
std::optional<std::string> ValueWithUnits(std::u32string_view text) {
  std::uint64_t total = 0;
  std::uint64_t group = 0;
  std::uint64_t pending = 0;  // digits read since the last unit
  bool hasPending = false;
  std::uint64_t lastLargeUnit = 0;
  for (char32_t c : text) {
    const std::optional<Numeral> numeral = NumeralOf(c);
    if (!numeral) return std::nullopt;
    if (numeral->digit >= 0) {
      if (pending > 1000) return std::nullopt;
      pending = pending * 10 + static_cast<std::uint64_t>(numeral->digit);
      hasPending = true;
    } else if (numeral->unit < 10000) {
      if (hasPending && pending == 0) return std::nullopt;
      group += (hasPending ? pending : 1) * numeral->unit;
      pending = 0;
      hasPending = false;
    } else {
      group += pending;
      if (group == 0 || group > 9999) return std::nullopt;
      // 万 after 億 is fine, 億 after 万 is not.
      if (lastLargeUnit != 0 && numeral->unit >= lastLargeUnit) return std::nullopt;
      lastLargeUnit = numeral->unit;
      total += group * numeral->unit;
      group = 0;
      pending = 0;
      hasPending = false;
    }
  }
  total += group + pending;
  return std::to_string(total);
}

// A decimal before one large unit: １．５万 is 15000, ２．３５億 235000000.
// Nothing for any other mix of points and units, or a value that is no
// whole number (１．２３４５６万).
std::optional<std::string> ScaledDecimal(std::u32string_view text) {
  const std::optional<Numeral> unit = NumeralOf(text.empty() ? 0 : text.back());
  if (!unit || unit->unit < 10000) return std::nullopt;
  std::uint64_t whole = 0;
  std::uint64_t fraction = 0;
  std::uint64_t fractionScale = 1;
  bool afterPoint = false;
  int digits = 0;
  for (char32_t c : text.substr(0, text.size() - 1)) {
    const std::optional<Numeral> numeral = NumeralOf(c);
    if (PunctuationOf(c) == '.' && !afterPoint && digits > 0) {
      afterPoint = true;
      continue;
    }
    if (!numeral || numeral->digit < 0 || ++digits > 8) return std::nullopt;
    if (afterPoint) {
      fraction = fraction * 10 + static_cast<std::uint64_t>(numeral->digit);
      fractionScale *= 10;
    } else {
      whole = whole * 10 + static_cast<std::uint64_t>(numeral->digit);
    }
  }
  if (!afterPoint || fractionScale == 1 || whole > 9999 || unit->unit % fractionScale != 0) return std::nullopt;
  return std::to_string(whole * unit->unit + fraction * (unit->unit / fractionScale));
}

}  // namespace

bool IsNumeralText(std::string_view written) {
  for (std::size_t at = 0; at < written.size();) {
    const Utf8Char c = DecodeUtf8(written, at);
    at += c.length;
    if (!NumeralOf(c.code) && PunctuationOf(c.code) == 0) return false;
  }
  return !written.empty();
}

std::optional<std::string> NumeralsAsDigits(std::string_view written) {
  std::u32string text;
  bool hasUnit = false;
  bool hasPunctuation = false;
  for (std::size_t at = 0; at < written.size();) {
    const Utf8Char c = DecodeUtf8(written, at);
    at += c.length;
    const std::optional<Numeral> numeral = NumeralOf(c.code);
    if (!numeral && PunctuationOf(c.code) == 0) return std::nullopt;
    if (numeral && numeral->digit < 0) hasUnit = true;
    if (!numeral) hasPunctuation = true;
    text.push_back(c.code);
  }
  if (text.empty()) return std::nullopt;
  if (hasUnit) {
    if (!hasPunctuation) return ValueWithUnits(text);
    if (std::optional<std::string> scaled = ScaledDecimal(text)) return scaled;
    // Commas between thousands after a unit: ３万８,７６５ is 38765.
    std::u32string withoutCommas;
    for (char32_t c : text) {
      if (PunctuationOf(c) == '.') return std::nullopt;
      if (PunctuationOf(c) != ',') withoutCommas.push_back(c);
    }
    return ValueWithUnits(withoutCommas);
  }
  // Digits in a row, kanji or not, are positional: 二〇二五 is 2025.
  std::string digits;
  for (char32_t c : text) {
    const std::optional<Numeral> numeral = NumeralOf(c);
    digits.push_back(numeral ? static_cast<char>('0' + numeral->digit) : PunctuationOf(c));
  }
  return digits;
}

}  // namespace kana
