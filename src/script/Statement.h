// Statements and the StatementList: what the script parser builds and the
// statement interpreter executes.
#pragma once

#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace script {

// A Statement is a byte string: its first byte is the kind (a control letter,
// a phrase kind or the flush marker), the rest is its payload.
using Statement = std::string;

inline constexpr char kFlushMarker = '<';

// Phrase kinds: how a phrase ended.
inline constexpr char kKindPlain = ' ';       // ran out after ordinary characters
inline constexpr char kKindComma = ',';       // closed by ","
inline constexpr char kKindTouten = '\xA4';   // closed by "、"
inline constexpr char kKindKuten = '\xA1';    // closed by "。"
inline constexpr char kKindQuestion = '?';    // "？" was its last soft mark
inline constexpr char kKindSemicolon = ';';
inline constexpr char kKindSlash = '/';
inline constexpr char kKindPlus = '+';        // also: ran into "<-"

constexpr bool IsControlLetter(char letter) {
  switch (letter) {
    case 'B': case 'b': case 'D': case 'd': case 'M': case 'm':
    case 'S': case 's': case 'V': case 'v': case 'c':
      return true;
    default:
      return false;
  }
}

// The statements of a script, each followed by a NUL byte, back to back in
// one byte string: a large script costs one allocation and one byte per
// statement beyond its own. No statement holds a NUL, since a text ends at
// its first.
struct StatementList {
  std::string bytes;
  std::size_t count = 0;

  // Walks the statements in order; each view stops before its NUL.
  class Iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::forward_iterator_tag;

    Iterator() = default;
    explicit Iterator(const char* at) : at_(at), length_(std::strlen(at)) {}
    std::string_view operator*() const { return std::string_view(at_, length_); }
    Iterator& operator++() {
      at_ += length_ + 1;
      length_ = std::strlen(at_);
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    const char* at_ = nullptr;
    std::size_t length_ = 0;
  };

  std::size_t Count() const { return count; }
  bool Empty() const { return count == 0; }
  // The end is the NUL that std::string keeps behind its bytes.
  Iterator begin() const { return Iterator(bytes.c_str()); }
  Iterator end() const { return Iterator(bytes.c_str() + bytes.size()); }
  // Ends the statement whose bytes have just been appended.
  void EndStatement() {
    bytes.push_back('\0');
    ++count;
  }
  void Append(std::string_view statement) {
    bytes.append(statement);
    EndStatement();
  }
};

}  // namespace script
