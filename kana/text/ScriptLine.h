// A line of a script: what the converter must leave as written (control
// statements, lines already in the notation) and what it converts.
#pragma once

#include <string_view>
#include <vector>

namespace kana {

struct LineSegment {
  bool isStatement = false;  // a control statement <-X:...>, kept byte for byte
  std::string_view text;
};

// Cuts a line into well-formed control statements <-X:value> and the text
// between them; any other "<-" (an unclosed tag, an unknown letter, "x <- 5")
// stays in the text.
std::vector<LineSegment> SplitStatements(std::string_view line);

// True for text written in the notation already: only kana, ー, the marks
// 、。？,;/+'_ and spaces, with at least one of ' / + _ (which ordinary
// text never holds).
bool IsNotation(std::string_view text);

// The lines of a text, each without its line break ("\n", "\r\n" or "\r").
struct TextLine {
  std::string_view content;
  std::string_view lineBreak;  // empty for a last line without one
};
std::vector<TextLine> SplitLines(std::string_view text);

}  // namespace kana
