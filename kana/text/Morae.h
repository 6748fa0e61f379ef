// Morae of a katakana pronunciation: a small ャ, ュ, ョ or vowel belongs to the
// kana before it; ッ, ン and ー are morae of their own that carry no accent.
#pragma once

#include <string_view>
#include <vector>

namespace kana {

std::vector<std::string_view> SplitMorae(std::string_view pronunciation);

int CountMorae(std::string_view pronunciation);

// ッ, ン and ー: the pitch cannot fall right after one of them.
bool IsSpecialMora(std::string_view mora);

}  // namespace kana
