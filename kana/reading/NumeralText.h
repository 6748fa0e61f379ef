// Numbers as people write them, in the ASCII form the number reader takes:
// full-width digits, kanji numerals (三千, 二十, 二〇二五) and digits mixed
// with kanji units (2万5千) all become plain digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kana {

// "１２，８００" gives "12,800", "１．５" "1.5", "三千" "3000", "２万５千"
// "25000", "二〇二五" "2025", "１．２．０" "1.2.0". Nothing when the text
// holds anything else, a unit with nothing to count (万万), or a value past
// what the units name (a 兆 of 兆).
std::optional<std::string> NumeralsAsDigits(std::string_view written);

// True when every character of the text is a digit, a kanji numeral or a
// kanji unit (the pieces NumeralsAsDigits reads), a comma or a point.
bool IsNumeralText(std::string_view written);

}  // namespace kana
