// Latin words read as loanwords: the SKK word list, which words are read,
// spelled or split, and the loanword accent.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ConvertLineFixture.h"
#include "reading/LatinWords.h"
#include "text/Utf8.h"

namespace {

// Katakana and ー (UTF-8) as the EUC-JP bytes an SKK dictionary holds; other
// characters as they are (ASCII).
std::string Euc(std::string_view utf8) {
  std::string euc;
  for (std::size_t at = 0; at < utf8.size();) {
    const kana::Utf8Char c = kana::DecodeUtf8(utf8, at);
    at += c.length;
    if (c.code == U'ー') {
      euc += "\xA1\xBC";
    } else if (c.code >= U'ァ' && c.code <= U'ヶ') {
      euc += '\xA5';
      euc += static_cast<char>(0xA1 + (c.code - U'ァ'));
    } else if (c.code == U'私') {
      euc += "\xBB\xE4";  // a kanji candidate
    } else {
      euc += static_cast<char>(c.code);
    }
  }
  return euc;
}

kana::LatinDictionary Fixture() {
  const std::string lines[] = {
      ";; okuri-ari entries.",
      "あi /愛/",  // okuri-ari: no Latin key
      ";; okuri-nasi entries.",
      "AIDS /エイズ/",
      "aids /エイド/",            // the lower-case entry is the ordinary word
      "IEEE /アイトリプルイー/",  // only in capitals
      "i /ι;iota/私/アイ/",      // the first candidate that is katakana
      "java /ジャワ/ジャバ/",    // corrected by the project's table
      "network /ネットワーク;net/",
      "point /ポイント/",
      "power /パワー/",
      "mail /メール/",
      "python /パイソン/",
      "server /サーバー/",
      "support /サポート/",
      "comment /コメント/",
      "card /カード/",
      "like /ライク/",
      "setting /セッティング/",
      "file /ファイル/",
      "story /ストーリー/",
      "smart /スマート/",
      "phone /フォン/",
      "user /ユーザー/",
      "name /ネーム/",
      "hash /ハッシュ/",
      "tag /タグ/",
      "mad /マッド/",
      "dock /ドック/",
      "bus /バス/",
      "drop /ドロップ/",
      "box /ボックス/",
      "newton /ニュートン/",
      "code /コード/",
      "plan /プラン/",
      "update /アップデート/",
      "install /インストール/",
      "check /チェック/",
      "let /レット/",
      "gui /グラフィカルユーザインタフェース/GUI/",  // an abbreviation read out in full
      "x11 /エックスイレブン/",  // not a Latin word
      "zzz> /ズズズ/",           // an SKK prefix entry
  };
  std::string file;
  for (const std::string& line : lines) file += Euc(line) + "\n";
  return kana::ReadSkkLatinWords(file);
}

TEST(LatinWords, SkkEntriesGiveTheirFirstKatakanaCandidate) {
  const kana::LatinDictionary dictionary = Fixture();
  const struct {
    std::string word;
    std::optional<std::string> katakana;
  } rows[] = {
      {"python", "パイソン"}, {"PYTHON", "パイソン"}, {"network", "ネットワーク"}, {"i", "アイ"},
      {"aids", "エイド"},     {"AIDS", "エイド"},       {"ieee", "アイトリプルイー"}, {"x11", std::nullopt},
      {"pytho", std::nullopt}, {"pythons", std::nullopt},
      {"gui", std::nullopt},  {"box", "ボックス"},  // a short word's reading is no expansion
      {"zzz", std::nullopt},  {"zzz>", std::nullopt},      {"あi", std::nullopt},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(kana::SkkKatakana(dictionary, row.word), row.katakana) << row.word;
  }
}

TEST(LatinWords, WordsAreReadSpelledOrSplit) {
  const kana::LatinDictionary dictionary = Fixture();
  const struct {
    std::string written;                     // as normalised: full width
    std::optional<std::string> pronunciation;  // nothing: spelled by the caller
  } rows[] = {
      {"Ｐｙｔｈｏｎ", "パイソン"},          // any case
      {"ＳＵＰＰＯＲＴ", "サポート"},        // capitals of more than four letters
      {"ｊａｖａ", "ジャバ"},                // a corrected first candidate
      {"ＴｉｋＴｏｋ", "ティックトック"},    // a name SKK lacks, from the same table
      {"ＰｏｗｅｒＰｏｉｎｔ", "パワーポイント"},  // parts at a case change
      {"ｅ－ｍａｉｌ", "イーメール"},        // parts at a hyphen; a letter is spelled
      {"Ｗｉ－Ｆｉ", "ワイファイ"},          // the word written without its hyphen
      {"ＨＴＴＰＳｅｒｖｅｒ", "エイチティーティーピーサーバー"},
      {"ＰＣ", std::nullopt},                // short capitals are spelled
      {"ＩＥＥＥ", std::nullopt},
      {"ＮＡＳＡ", "ナサ"},                  // unless the table reads them as a word
      {"ＪＳＯＮ", "ジェイソン"},
      {"ＩｏＴ", "アイオーティー"},          // spelled, not cut into Io + T
      {"Ｘｙｚｚｙ", std::nullopt},          // not found
      {"ＸｙｚｚｙＰｏｉｎｔ", std::nullopt},  // a part not found
      {"ＰＣ－ＡＴ", std::nullopt},          // no part is a word
      {"ｘ", std::nullopt},
      // Plurals of words the list has, as katakana writes them.
      {"ｃｏｍｍｅｎｔｓ", "コメンツ"},
      {"ｃａｒｄｓ", "カーズ"},
      {"ｌｉｋｅｓ", "ライクス"},
      {"Ｓｅｔｔｉｎｇｓ", "セッティングス"},
      {"ｆｉｌｅｓ", "ファイルズ"},
      {"ｓｔｏｒｉｅｓ", "ストーリーズ"},
      {"ｂｕｓ", "バス"},                    // found as it is
      {"ｓｍａｒｔｓ", "スマーツ"},
      // -ing, -er and -ed on words the list has.
      {"ｔａｇｇｉｎｇ", "タギング"},
      {"ｃｏｄｉｎｇ", "コーディング"},
      {"ｐｌａｎｎｉｎｇ", "プランニング"},
      {"ｙｏｕｔｕｂｅｒ", "ユーチューバー"},
      {"ｐｌａｎｎｅｒ", "プランナー"},
      {"ｕｐｄａｔｅｄ", "アップデーテッド"},
      {"ｉｎｓｔａｌｌｅｄ", "インストールド"},
      {"ｃｈｅｃｋｅｄ", "チェックト"},
      // Contractions.
      {"Ｌｅｔ’ｓ", "レッツ"},
      {"Ｄｏｎ＇ｔ", "ドント"},
      // Two words written as one.
      {"ｓｍａｒｔｐｈｏｎｅ", "スマートフォン"},
      {"ｕｓｅｒｎａｍｅｓ", "ユーザーネームズ"},
      {"ｈａｓｈｔａｇｓ", "ハッシュタグズ"},  // g is voiced, ng is not
      {"ＭｙＳｅｔｔｉｎｇｓ", std::nullopt},  // a part not found
      {"ｍａｄｄｏｃｋ", std::nullopt},        // a first part under four letters
      {"Ｍａｄｄｏｃｋ", std::nullopt},
      {"Ｄｒｏｐｂｏｘ", "ドロップボックス"},  // capitalised as well
  };
  for (const auto& row : rows) {
    const std::optional<kana::Word> word = kana::ReadLatinWord(dictionary, row.written);
    EXPECT_EQ(word ? std::optional<std::string>(word->pronunciation) : std::nullopt, row.pronunciation)
        << row.written;
    if (word) {
      EXPECT_EQ(word->wordClass, kana::WordClass::Noun) << row.written;
    }
  }
}

TEST(LatinWords, LoanwordAccentFallsOnTheThirdMoraFromTheEnd) {
  const struct {
    std::string katakana;
    int accent;
  } rows[] = {
      {"ペン", 1},              // one or two morae: the first
      {"バ", 1},
      {"テスト", 1},            // テ'スト
      {"ブラウザ", 2},          // ブラ'ウザ
      {"ネットワーク", 4},      // ネットワ'ーク
      {"サポート", 2},          // ポ before ー
      {"パイソン", 1},          // イ is the second half of アイ
      {"ダウンロード", 4},      // ロ before ー
      {"アカウント", 2},        // カ'ウント: ウ after ア
      {"セキュリティ", 2},      // キュ is one mora: セキュ'リティ
      {"エラー", 1},            // エ'ラー
      {"コーヒー", 1},          // ー moves it to コ
      {"パンケーキ", 3},        // ケ'ーキ
      {"ロンドン", 1},          // ン at the third from the end moves it back
  };
  for (const auto& row : rows) EXPECT_EQ(kana::LoanwordAccent(row.katakana), row.accent) << row.katakana;
}

class LatinWordsInText : public kanatest::ConvertLineFixture {
 protected:
  void SetUp() override { latinWords_ = Fixture(); }
};

TEST_F(LatinWordsInText, ReadInSentences) {
  const struct {
    std::string text;
    std::string notation;
  } rows[] = {
      {"Pythonでプログラムを書いた。", "ぱ'いそんで/ぷろぐ'らむお/か'いた。"},
      {"supportに連絡してください。", "さぽ'ーとに/れんら_く/して/くださ'い。"},
      {"PCを買った。", "ぴーし'ーお/かった'。"},            // spelled as before
      {"Xyzzyです", "えっ_くすわいずぃーずぃーわ'いで_す。"},  // not found: spelled
      {"power point", "ぱわーぽ'いんと。"},  // two words, which compound as nouns do
      {"Pythonサーバー", "ぱいそんさ'ーばー。"},           // compounds with a noun after it
      // Digits and letters written onto a name are part of it: a digit after
      // capitals in English, other numbers as numbers; the hyphen unsaid.
      {"Newtonの法則", "にゅ'ーとんの/ほーそく。"},  // the analysis cuts it: Ｎｅｗ｜ｔ｜ｏｎ
      {"Let'sと言う", "れ'っ_つと/いう。"},            // and a contraction: Ｌｅｔ｜＇｜ｓ
      {"Wi-Fiにつなぐ", "わ'いふぁいに/つなぐ。"},
      {"MP3ファイル", "えむぴーすりーふぁ'いる。"},
      {"USB-Cケーブル", "ゆーえすびーし'ーけーぶる。"},
      {"UTF-8で", "ゆーてぃーえふえ'いとで。"},
      {"A4の紙", "えいよ'んの/かみ'。"},
      {"COVID-19の", "しーおーぶいあいでぃーじゅーきゅ'ーの。"},
      {"Windows11に", "うぃんどーずじゅーい'ちに。"},
      {"gcc-10", "じーしーし'ー、じゅ'ー。"},  // in a lower-case name it sets words apart, and is no minus
  };
  for (const auto& row : rows) EXPECT_EQ(Convert(row.text).notation, row.notation) << row.text;
}

TEST_F(LatinWordsInText, UserWordWinsOverTheWordList) {
  ASSERT_TRUE(kana::AddUserWords(userWords_, "python\tぱいせん\n").empty());
  EXPECT_EQ(Convert("pythonを使う").notation.substr(0, 12), "ぱいせん");
}

}  // namespace
