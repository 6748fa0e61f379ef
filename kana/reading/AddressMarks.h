// The marks inside an e-mail address, a web address or a file name are
// said (example.jp is エグザンプル ドット ジェーピー), not taken as a sentence
// end or a pause.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/Morpheme.h"
#include "reading/Word.h"

namespace kana {

// The word for the mark at morphemes[at] when it sits inside an address:
// a point between Latin letters or digits (not a number's), a slash after
// one, a colon before a slash (https://), a question mark before the query
// of a web address (search?q=). Nothing anywhere else.
std::optional<Word> ReadAddressMark(const std::vector<Morpheme>& morphemes, std::size_t at);

// An abbreviation with its point before a number, said as the word it
// stands for: Ver.2 is バージョン, p.12 ページ. The word takes the
// abbreviation's morpheme and its point; nothing anywhere else.
std::optional<Word> ReadAbbreviation(const std::vector<Morpheme>& morphemes, std::size_t at);

}  // namespace kana
