/*
 * Checks the statement list that script::ParseScript makes from raw bytes, through a table of
 * inputs with their exact statements, worked phrase splits and a check of invariants on
 * pseudo-random bytes. Every check goes through Parse, which turns the list into plain strings. In
 * the expected lists, "<" separates statements, a control statement is its letter followed by its
 * value, and a phrase statement begins with a mark byte. A non-empty list always ends with "<".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/ParseScript.h"

namespace {

// Copies the statements by iterating the list and checks that Count agrees with that walk, so
// every test also checks that the iterator and Count match.
std::vector<std::string> Parse(const std::string& text) {
  const script::StatementList list = script::ParseScript(text);
  const std::vector<std::string> statements(list.begin(), list.end());
  EXPECT_EQ(statements.size(), list.Count());
  return statements;
}

struct ParseRow {
  const char* name;
  std::string input;
  std::vector<std::string> statements;
};

// Each row gives an input and the exact statements expected. Inputs with a NUL use the
// length-taking string constructor, since a plain literal would stop at the NUL.
const ParseRow kRows[] = {
    {"empty text", "", {}},
    {"line breaks only", "\r\n\n\r", {}},
    {"NUL first", std::string("\0あ", 3), {}},
    {"one control statement", "<-S:120>", {"<", "S120", "<"}},
    {"empty value is dropped", "<-S:>", {"<", "<"}},
    {"unknown letter", "<-x:1>あ", {"<", " あ", "<"}},
    {"control letter without colon", "<-S120>あ", {"<", " あ", "<"}},
    {"capital C is no control letter", "<-C:text>あ", {"<", " あ", "<"}},
    {"opener closed at once", "<->あ", {"<", " あ", "<"}},
    {"text ends after an opener", "あ<-", {"+あ+", "<", "<"}},
    {"text ends inside a value", "<-S:120", {"<", "<"}},
    {"text ends after the letter", "<-S", {"<", "<"}},
    {"text ends after the colon", "<-S:", {"<", "<"}},
    {"value runs to the first closing byte", "<-S:12<-V:50>", {"<", "S12<-V:50", "<"}},
    {"comment spans a line break", "<-c:あ\r\nい>", {"<", "cあ\r\nい", "<"}},
    {"phrase then control statement", "あいう<-S:120>えお", {"+あいう+", "<", "S120", " えお", "<"}},
    {"soft mark before a control statement", "あいう;<-S:120>", {";あいう;", "<", "S120", "<"}},
    {"soft mark after a control statement", "<-S:120>;えお", {"<", "S120", " ;えお", "<"}},
    {"line breaks around a control statement", "あいう\r\n<-S:120>\r\nえお",
     {"+あいう+", "<", "S120", " えお", "<"}},
    {"a lone < is text", "あ<い", {" あ<い", "<"}},
    {"a < as the last byte is text", "あ<", {" あ<", "<"}},
    {"bytes after a NUL are never parsed", std::string("あ\0<-S:1>", 9), {" あ", "<"}},
    {"the road of one file", "<-S:120>こんにちは、げんきですか？",
     {"<", "S120", "\xA4こんにちは、", "?げんきですか？", "<"}},
    {"every control letter", "<-B:1><-b:2><-D:x><-d:y><-M:3><-m:0><-S:1><-s:2><-V:3><-v:4><-c:z>",
     {"<", "B1", "<", "b2", "<", "Dx", "<", "dy", "<", "M3", "<", "m0", "<", "S1", "<", "s2", "<",
      "V3", "<", "v4", "<", "cz", "<"}},
    {"the value keeps every byte", "<-c: <-:\r\xE0\x40>", {"<", "c <-:\r\xE0\x40", "<"}},
    // The scan is by bytes: a ">" closes the value even behind a lead byte.
    {"a closing byte behind a lead byte", "<-c:\xE0><-S:1>", {"<", "c\xE0", "<", "S1", "<"}},
};

TEST(ParseScript, Table) {
  for (const ParseRow& row : kRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Parse(row.input), row.statements);
  }
}

// The worked phrase examples seen through the parser: the positions that the
// splitter writes back must let the parser resume at exactly the right byte.
TEST(ParseScript, PhrasesResumeBehindTheirLastByte) {
  // Each phrase keeps the byte that ended it. The first two pieces here begin with different lead
  // bytes, and the last, which has no closing punctuation, begins with a space.
  EXPECT_EQ(Parse("はい。はい、はい"), (std::vector<std::string>{"\xA1はい。", "\xA4はい、", " はい", "<"}));
  EXPECT_EQ(Parse("あ,,い"), (std::vector<std::string>{",あ,", ",,", " い", "<"}));
  EXPECT_EQ(Parse("、あ"), (std::vector<std::string>{"\xA4、", " あ", "<"}));
  EXPECT_EQ(Parse("あ；/い"), (std::vector<std::string>{"/あ；/", " い", "<"}));
}

TEST(ParseScript, InvariantsHoldOnArbitraryBytes) {
  // A fixed pseudo-random stream rich in the bytes the parser looks for.
  const char alphabet[] = {'<', '-', ':', '>', '\r', '\n', ',', ';', '/', '+', 'S', 'c', 'x',
                           '\x81', '\x41', '\x42', '\x48', '\x82', '\xA0', '\0', '\xE0', ' '};
  // A fixed seed and linear congruential step make every run see the same 2000 texts.
  std::uint32_t seed = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    // Lengths cycle from 0 to 39, so the empty text is among the inputs and every length is tried
    // 50 times.
    const int length = round % 40;
    for (int k = 0; k < length; ++k) {
      seed = seed * 1103515245u + 12345u;
      // Takes the higher bits of the seed, because the low bits of this generator repeat over
      // short periods.
      text.push_back(alphabet[(seed >> 16) % sizeof alphabet]);
    }
    // PrintToString escapes NULs and high bytes, so the failing text stays readable.
    SCOPED_TRACE(::testing::PrintToString(text));
    const std::vector<std::string> statements = Parse(text);
    // An empty list is allowed: empty text, line breaks alone and a leading NUL all give one.
    if (statements.empty()) continue;
    EXPECT_EQ(statements.back(), "<");
    for (std::size_t index = 0; index < statements.size(); ++index) {
      const std::string& statement = statements[index];
      if (statement == "<") continue;
      // A statement other than the separator always has its mark or letter plus at least one byte.
      EXPECT_GE(statement.size(), 2u);
      if (script::IsControlLetter(statement[0])) {
        // ASSERT stops the round before index - 1 could wrap around at index 0.
        ASSERT_GT(index, 0u);
        EXPECT_EQ(statements[index - 1], "<");
      }
    }
  }
}

}  // namespace
