/*
 * Cuts a katakana pronunciation into morae as views into the caller's string, so the views are
 * only valid while that string lives. A small kana is joined to the mora before it, and CountMorae
 * counts the pieces.
 */
#include "text/Morae.h"

#include <array>

namespace kana {

namespace {

// Only katakana forms are listed, so a small hiragana kana counts as a mora of its own.
constexpr std::array<std::string_view, 10> kSmallKana = {"ァ", "ィ", "ゥ", "ェ", "ォ",
                                                         "ャ", "ュ", "ョ", "ヮ", "ヵ"};

// The length comes from the lead byte alone; a lone continuation byte counts as one character.
std::size_t CharacterLength(unsigned char leadByte) {
  if (leadByte < 0x80) return 1;
  if (leadByte >= 0xF0) return 4;
  if (leadByte >= 0xE0) return 3;
  if (leadByte >= 0xC0) return 2;
  return 1;
}

bool IsSmallKana(std::string_view character) {
  for (std::string_view small : kSmallKana) {
    if (character == small) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string_view> SplitMorae(std::string_view pronunciation) {
  std::vector<std::string_view> morae;
  std::size_t position = 0;
  while (position < pronunciation.size()) {
    std::size_t length = CharacterLength(static_cast<unsigned char>(pronunciation[position]));
    // A sequence cut off by the end of the text is shortened to the bytes left.
    if (position + length > pronunciation.size()) length = pronunciation.size() - position;
    std::string_view character = pronunciation.substr(position, length);
    // A small kana at the very start has no kana before it and stands alone. "キョウ" gives キョ and ウ,
    // so two morae.
    if (IsSmallKana(character) && !morae.empty()) {
      std::string_view& last = morae.back();
      // The small kana follows the last mora directly in the same buffer, so widening the view
      // takes it in.
      last = std::string_view(last.data(), last.size() + length);
    } else {
      morae.push_back(character);
    }
    position += length;
  }
  return morae;
}

int CountMorae(std::string_view pronunciation) {
  return static_cast<int>(SplitMorae(pronunciation).size());
}

bool IsSpecialMora(std::string_view mora) { return mora == "ッ" || mora == "ン" || mora == "ー"; }

}  // namespace kana
