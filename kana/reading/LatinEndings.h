// Latin words the word list lacks, read from the word they are made from:
// plurals and a verb's -s (comments コメンツ, settings セッティングス),
// -ing (tagging タギング), -er (youtuber ユーチューバー) and -ed (updated
// アップデーテッド), said as katakana writes such words.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kana {

// Looks a lower-case word up in the word list: its katakana, or nothing.
using LookUpLatinWord = std::function<std::optional<std::string>(std::string_view)>;

// The lower-case word read from its base and its ending; nothing when it has
// none of these endings or its base is not found.
std::optional<std::string> ReadWithEnding(std::string_view lowerCaseWord, const LookUpLatinWord& lookUp);

}  // namespace kana
