#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/InputText.h"
#include "text/Normalise.h"
#include "text/ScriptLine.h"

namespace {

TEST(KanaText, StatementsAreCutOutAsWritten) {
  struct Row {
    std::string line;
    std::vector<std::pair<bool, std::string>> segments;  // (is statement, text)
  };
  const std::vector<Row> rows = {
      {"今日は晴れ", {{false, "今日は晴れ"}}},
      {"<-S:120>今日は<-b:300>晴れ", {{true, "<-S:120>"}, {false, "今日は"}, {true, "<-b:300>"}, {false, "晴れ"}}},
      {"<-c:コメント、ですか？>", {{true, "<-c:コメント、ですか？>"}}},
      {"a<b>c", {{false, "a<b>c"}}},
      // Only a well-formed statement is one; any other "<-" is text.
      {"文<-S:120", {{false, "文<-S:120"}}},
      {"x <- 5 と書く", {{false, "x <- 5 と書く"}}},
      {"<-S:>a<-x:1>b<-S120>", {{false, "<-S:>a<-x:1>b<-S120>"}}},
      {"<-<-V:50>", {{false, "<-"}, {true, "<-V:50>"}}},
  };
  for (const Row& row : rows) {
    const std::vector<kana::LineSegment> segments = kana::SplitStatements(row.line);
    ASSERT_EQ(segments.size(), row.segments.size()) << row.line;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      EXPECT_EQ(segments[i].isStatement, row.segments[i].first) << row.line;
      EXPECT_EQ(segments[i].text, row.segments[i].second) << row.line;
    }
  }
}

TEST(KanaText, NotationIsRecognisedOnlyWithItsMarks) {
  const std::vector<std::pair<std::string, bool>> rows = {
      {"きょ'うわ/はれ。", true},   {"こんにちわ_", true},     {"あ+い", true},
      {"きょうははれ", false},       {"きょうは、はれ。", false}, {"今日'は", false},
      {"ab/cd", false},              {"", false},
  };
  for (const auto& [text, expected] : rows) EXPECT_EQ(kana::IsNotation(text), expected) << text;
}

TEST(KanaText, LinesKeepTheirBreaks) {
  const std::vector<kana::TextLine> lines = kana::SplitLines("一\r\n\n二\r三");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].content, "一");
  EXPECT_EQ(lines[0].lineBreak, "\r\n");
  EXPECT_EQ(lines[1].content, "");
  EXPECT_EQ(lines[1].lineBreak, "\n");
  EXPECT_EQ(lines[2].lineBreak, "\r");
  EXPECT_EQ(lines[3].content, "三");
  EXPECT_EQ(lines[3].lineBreak, "");
}

TEST(KanaText, NormalisedAsTheDictionaryKnowsText) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"gcc 10", "ｇｃｃ １０"},            // a space between Latin words and digits stays
      {"6 月", "６月"},                     // beside Japanese text it goes
      {"Debian　の", "Ｄｅｂｉａｎの"},      // full-width spaces too
      {"ｶﾞｯｺｳ ﾊﾟﾝ", "ガッコウパン"},        // half-width katakana, voiced
      {"ｳﾞｧ", "ヴァ"},
      {"１０％", "１０％"},
  };
  for (const auto& [text, expected] : rows) EXPECT_EQ(kana::NormaliseText(text).text, expected) << text;
  const kana::NormalisedText withControls = kana::NormaliseText(std::string("a\0b\x01", 4) + "\xEF\xBF\xBD");
  EXPECT_EQ(withControls.text, "ａｂ");
  EXPECT_EQ(withControls.unreadable, (std::vector<char32_t>{0, 1, 0xFFFD}));
}

TEST(KanaText, InputEncodingIsRecognised) {
  const kana::DecodedText utf8 = kana::DecodeInput("今日は");
  EXPECT_EQ(utf8.encoding, kana::TextEncoding::Utf8);
  EXPECT_EQ(utf8.utf8, "今日は");
  const kana::DecodedText marked = kana::DecodeInput("\xEF\xBB\xBF今日は");
  EXPECT_EQ(marked.utf8, "今日は");
  const kana::DecodedText sjis = kana::DecodeInput("\x8D\xA1\x93\xFA\x82\xCD");  // 今日は
  EXPECT_EQ(sjis.encoding, kana::TextEncoding::ShiftJis);
  EXPECT_EQ(sjis.utf8, "今日は");
  // A lead byte without a trail byte is no character, and is not lost silently.
  EXPECT_EQ(kana::DecodeInput("\x82\xA0\x82").utf8, "あ\xEF\xBF\xBD");
  EXPECT_EQ(kana::EncodeOutput("あ😀", kana::TextEncoding::ShiftJis), "\x82\xA0\x81\xAC");
}

// UTF-8 with a few stray bytes stays UTF-8, each stray byte a U+FFFD that is
// named; Shift-JIS stays Shift-JIS, even where its bytes happen to form a
// well-formed UTF-8 pair.
TEST(KanaText, AFewStrayBytesLeaveATextUtf8) {
  struct Row {
    const char* name;
    std::string bytes;
    kana::TextEncoding encoding;
    std::string utf8;
    std::vector<unsigned char> strayBytes;
  };
  const std::string sjisToday = "\x8D\xA1\x93\xFA\x82\xCD\x90\xB0\x82\xEA\x81\x42";  // 今日は晴れ。
  // The trail byte of は and the lead byte of 晴 make U+0350 in UTF-8.
  ASSERT_EQ(sjisToday.substr(5, 2), "\xCD\x90");
  const std::vector<Row> rows = {
      {"clean UTF-8", "今日は晴れ。\n雨", kana::TextEncoding::Utf8, "今日は晴れ。\n雨", {}},
      {"UTF-8 with one stray byte", "今日は\x82晴れ。", kana::TextEncoding::Utf8, "今日は\uFFFD晴れ。", {0x82}},
      {"UTF-8 cut in the middle of a character", "今日は晴れ。\n雨\xE3\x81", kana::TextEncoding::Utf8,
       "今日は晴れ。\n雨\uFFFD\uFFFD", {0xE3, 0x81}},
      {"clean Shift-JIS", "\x89\x4A\x82\xAA\x8D\x7E\x82\xE9", kana::TextEncoding::ShiftJis, "雨が降る", {}},
      {"Shift-JIS holding one well-formed UTF-8 pair", sjisToday, kana::TextEncoding::ShiftJis,
       "今日は晴れ。", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const kana::DecodedText text = kana::DecodeInput(row.bytes);
    EXPECT_EQ(text.encoding, row.encoding);
    EXPECT_EQ(text.utf8, row.utf8);
    std::vector<unsigned char> stray;
    for (const kana::StrayByte& byte : text.strayBytes) {
      EXPECT_EQ(text.utf8.substr(byte.offset, 3), "\uFFFD");
      stray.push_back(byte.value);
    }
    EXPECT_EQ(stray, row.strayBytes);
  }
}

}  // namespace
