// Text crossing the edge of the program: input files and arguments reach the
// program as CP932, whatever the user's files and terminal use.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "TestSupport.h"
#include "platform/Platform.h"

namespace {

std::string ReadAsProgram(const std::string& content) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.path / "input.txt", content);
  platform::InputFile file = platform::ReadInputFile((dir.path / "input.txt").string());
  EXPECT_EQ(file.status, platform::InputReadStatus::Done);
  if (!file.bytes) return "<no bytes>";
  EXPECT_EQ(file.bytes[file.size], '\0');
  return std::string(file.bytes.get(), file.size);
}

struct InputRow {
  const char* name;
  std::string content;
  std::string programSees;
};

TEST(ReadInputFile, ConvertsUtf8AndKeepsShiftJis) {
  const std::string utf8Story = reinterpret_cast<const char*>(u8"<-S:120>こんにちは、げんきですか？");
  const InputRow rows[] = {
      {"UTF-8 text", utf8Story, "<-S:120>こんにちは、げんきですか？"},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8Story, "<-S:120>こんにちは、げんきですか？"},
      {"a byte-order mark on ASCII", "\xEF\xBB\xBF<-S:1>", "<-S:1>"},
      {"Shift-JIS, byte for byte", "<-S:120>こんにちは、げんきですか？", "<-S:120>こんにちは、げんきですか？"},
      {"ASCII alone", "<-c:abc>", "<-c:abc>"},
      // UTF-8 holding a character that CP932 lacks is UTF-8 still.
      {"UTF-8 beyond CP932", reinterpret_cast<const char*>(u8"あ😀"), "あ〓"},
      {"UTF-8 beyond CP932 with a mark",
       "\xEF\xBB\xBF" + std::string(reinterpret_cast<const char*>(u8"😀")), "〓"},
      // Only the text up to the first NUL counts.
      {"UTF-8 before a NUL", std::string(reinterpret_cast<const char*>(u8"あ")) + std::string("\0\xFF", 2),
       "あ"},
      {"invalid bytes", "\xFF\xFE\x82", "\xFF\xFE\x82"},
      // CP932 forms of one byte and of two bytes from two-byte UTF-8.
      {"half-width katakana and the yen sign", reinterpret_cast<const char*>(u8"ｱｲ¥"), "\xB1\xB2\x5C"},
      {"Greek and the section sign", reinterpret_cast<const char*>(u8"α§"), "\x83\xBF\x81\x98"},
      {"a BMP character CP932 lacks", reinterpret_cast<const char*>(u8"あé"), "あ〓"},
      // Shift-JIS behind a byte-order mark loses the mark alone.
      {"Shift-JIS with a byte-order mark", "\xEF\xBB\xBFこんにちは", "こんにちは"},
      // Ill-formed UTF-8 after valid characters is no UTF-8 text at all.
      {"an overlong form", "\xE3\x81\x82\xC0\xAF", "\xE3\x81\x82\xC0\xAF"},
      {"a surrogate", "\xE3\x81\x82\xED\xA0\x80", "\xE3\x81\x82\xED\xA0\x80"},
      {"beyond U+10FFFF", "\xE3\x81\x82\xF4\x90\x80\x80", "\xE3\x81\x82\xF4\x90\x80\x80"},
      {"a character cut at the end", "\xE3\x81\x82\xE3\x81", "\xE3\x81\x82\xE3\x81"},
      {"a lone continuation byte", "abcdefgh\x80", "abcdefgh\x80"},
      // UTF-8 with a few stray bytes is UTF-8 still: each stray byte is a
      // character without a reading. Shift-JIS whose bytes happen to form a
      // well-formed pair (the trail of は and the lead of 晴) stays Shift-JIS.
      {"UTF-8 with one stray byte",
       reinterpret_cast<const char*>(u8"今日は") + std::string("\x82") + reinterpret_cast<const char*>(u8"晴れ。"),
       "今日は〓晴れ。"},
      {"UTF-8 cut in the middle of a character",
       reinterpret_cast<const char*>(u8"今日は晴れ。雨") + std::string("\xE3\x81"), "今日は晴れ。雨〓〓"},
      {"UTF-8 with a Shift-JIS character pasted in",
       reinterpret_cast<const char*>(u8"あいう") + std::string("え") + reinterpret_cast<const char*>(u8"お"),
       "あいう〓〓お"},
      {"Shift-JIS holding one well-formed UTF-8 pair", "今日は晴れ。", "今日は晴れ。"},
  };
  for (const InputRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReadAsProgram(row.content), row.programSees);
  }
}

struct SubstituteRow {
  const char8_t* utf8;
  std::string programSees;
};

// Characters CP932 lacks: kana become the kana CP932 has for them, anything
// else the geta mark, one for each character; text in decomposed form is
// read as the kana it writes.
TEST(ReadInputFile, CharactersBeyondCp932TakeSubstitutes) {
  const SubstituteRow rows[] = {
      {u8"こんにちは、ゔぁいおりん。", "こんにちは、ヴぁいおりん。"},
      {u8"ゕゖ", "ヵヶ"},
      {u8"ヷヸヹヺ", "ヴァヴィヴェヴォ"},
      {u8"ゟヿ", "よりコト"},
      {u8"アイヌ ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ", "アイヌ クシストヌハヒフヘホムラリルレロ"},
      {u8"\U0001B132\U0001B150\U0001B151\U0001B152\U0001B155"
       u8"\U0001B164\U0001B165\U0001B166\U0001B167",
       "こゐゑをコヰヱヲン"},
      // Decomposed: a kana and a combining sound mark.
      {u8"か\u3099き\u3099ハ\u309Aホ\u309Aゝ\u3099ヽ\u3099", "がぎパポゞヾ"},
      {u8"う\u3099ウ\u3099ワ\u3099ヲ\u3099", "ヴヴヴァヴォ"},
      // A mark with nothing to make a kana with stands as the spacing mark.
      {u8"a\u3099が\u3099ア\u309A\u3099", "a゛が゛ア゜゛"},
      {u8"\u3099", "゛"},
      {u8"あ😀い🎉🎉う", "あ〓い〓〓う"},
      {u8"é\u00A0\u4E02\U0001B001\U0010FFFF", "〓〓〓〓〓"},
  };
  for (const SubstituteRow& row : rows) {
    const std::string utf8 = reinterpret_cast<const char*>(row.utf8);
    SCOPED_TRACE(utf8);
    EXPECT_EQ(ReadAsProgram(utf8), row.programSees);
  }
}

// A text of nothing but characters that each become two kana is the longest
// any UTF-8 text of its size becomes.
TEST(ReadInputFile, TextThatGrowsInCp932ReadsWhole) {
  std::string utf8;
  std::string cp932;
  for (int k = 0; k < 30000; ++k) {
    utf8 += reinterpret_cast<const char*>(u8"ヷ");
    cp932 += "ヴァ";
  }
  EXPECT_EQ(ReadAsProgram(utf8), cp932);
}

// A long UTF-8 text of many different characters, non-ASCII ones at every
// offset of an eight-byte word, reads as iconv converts it.
TEST(ReadInputFile, LongUtf8TextReadsAsIconvConvertsIt) {
  const char* pieces[] = {reinterpret_cast<const char*>(u8"こんにちは、げんきですか？"),
                          reinterpret_cast<const char*>(u8"キョーワ ハレ'_デス。"),
                          reinterpret_cast<const char*>(u8"ｶﾀｶﾅ"),
                          reinterpret_cast<const char*>(u8"漢字と①ⅰ㈱"),
                          "<-S:120>", "abc", "\r\n", "x"};
  std::string utf8;
  std::uint32_t seed = 99;
  while (utf8.size() < 200000) {
    seed = seed * 1103515245u + 12345u;
    utf8 += pieces[(seed >> 16) % std::size(pieces)];
  }
  EXPECT_EQ(ReadAsProgram(utf8), testsupport::Cp932(utf8));
}

TEST(ReadInputFile, WhatIsNoInputFile) {
  testsupport::TempDir dir;
  EXPECT_EQ(platform::ReadInputFile(dir.path.string()).status, platform::InputReadStatus::CannotOpen);
  EXPECT_EQ(platform::ReadInputFile((dir.path / "missing").string()).status,
            platform::InputReadStatus::CannotOpen);
  EXPECT_EQ(platform::ReadInputFile("/dev/null").status, platform::InputReadStatus::CannotOpen);
  EXPECT_EQ(platform::ReadInputFile("").status, platform::InputReadStatus::CannotOpen);
}

std::vector<std::string> Texts(const std::vector<platform::ProgramArgument>& arguments) {
  std::vector<std::string> texts;
  for (const auto& argument : arguments) texts.push_back(argument.text);
  return texts;
}

// Under any locale UTF-8 is read as UTF-8, and the bytes stay for opening files.
TEST(ProgramArguments, Utf8ArgumentsReachTheProgramAsCp932) {
  std::string story = reinterpret_cast<const char*>(u8"こんにちは、げんきですか？");
  std::string beyond = reinterpret_cast<const char*>(u8"あ😀");
  std::string kana = reinterpret_cast<const char*>(u8"ゔぁいおりん");
  std::string shiftJis = "こんにちは";
  std::string ascii = "-s:120";
  char* argv[] = {ascii.data(), story.data(), beyond.data(),
                  kana.data(),  shiftJis.data(), ascii.data()};
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
    const auto given = platform::ProgramArguments(6, argv);
    const auto arguments = Texts(given);
    ASSERT_EQ(arguments.size(), 5u);
    EXPECT_EQ(arguments[0], "こんにちは、げんきですか？");
    // Characters CP932 lacks take their substitutes, as in a UTF-8 file.
    EXPECT_EQ(arguments[1], "あ〓");
    EXPECT_EQ(arguments[2], "ヴぁいおりん");
    EXPECT_EQ(arguments[3], shiftJis);  // not UTF-8: kept as its bytes
    EXPECT_EQ(arguments[4], "-s:120");
    for (std::size_t index = 0; index < given.size(); ++index) {
      EXPECT_EQ(given[index].path, argv[index + 1]);
    }
  }
  std::setlocale(LC_ALL, "C");
}

}  // namespace
