#include <charconv>
#include <string_view>

#include "phrases/AccentPhrase.h"

namespace kana {
namespace {

struct Rule {
  char kind = 0;  // 'C', 'F' or 'P'; 0 for none
  int number = 0;
  int shift = 0;  // the @ value of an F rule
};

Rule ParseRule(std::string_view text) {
  Rule rule;
  if (text.size() < 2 || (text[0] != 'C' && text[0] != 'F' && text[0] != 'P')) return rule;
  rule.kind = text[0];
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data() + 1, end, rule.number);
  if (error != std::errc()) return Rule{};
  if (next < end && *next == '@') std::from_chars(next + 1, end, rule.shift);
  return rule;
}

}  // namespace

int JoinedAccent(int morae, int accent, const Word& next, std::string_view ruleText) {
  const Rule rule = ParseRule(ruleText);
  const int nextAccent = next.accent;
  int joined = accent;
  switch (rule.kind) {
    case 'C':  // a compound, or a suffix on its word; the rule is the second part's
      switch (rule.number) {
        case 1: joined = morae + nextAccent; break;  // the second part keeps its nucleus
        case 2: joined = morae + 1; break;           // falls on the second part's first mora
        case 3: joined = morae; break;               // on the first part's last mora
        case 4: joined = 0; break;                   // flat
        case 5: joined = accent; break;              // the first part keeps its nucleus
        default: joined = nextAccent == 0 ? accent : morae + nextAccent; break;
      }
      break;
    case 'P':  // a prefix before its word; the rule is the prefix's
      switch (rule.number) {
        case 1: joined = nextAccent == 0 ? 0 : morae + nextAccent; break;
        case 2: joined = morae + 1; break;
        default: joined = nextAccent == 0 ? accent : morae + nextAccent; break;
      }
      break;
    case 'F':  // a particle or an auxiliary after its word
      switch (rule.number) {
        case 2: joined = accent == 0 ? morae + rule.shift : accent; break;
        case 3: joined = accent != 0 ? morae + rule.shift : accent; break;
        case 4: joined = morae + rule.shift; break;
        case 5: joined = 0; break;
        default: joined = accent; break;  // F1: the word's nucleus stays
      }
      break;
    default:  // no rule: the word keeps its nucleus, or the joined word gives its own
      joined = accent != 0 ? accent : (nextAccent != 0 ? morae + nextAccent : 0);
      break;
  }
  const int total = morae + next.morae;
  if (joined < 0) return 0;
  return joined > total ? total : joined;
}

}  // namespace kana
