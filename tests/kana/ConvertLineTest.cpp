// The whole pipeline on the real dictionary: text in, notation out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConvertLineFixture.h"

namespace {

using kanatest::Row;

class ConvertLineTest : public kanatest::ConvertLineFixture {};

TEST_F(ConvertLineTest, NumbersAreReadWholeWithTheirCounters) {
  CheckRows({
      {"1983年に生まれた。", "せんきゅーひゃ_くはちじゅーさ'んねんに/うまれた'。"},
      {"3本の鉛筆と1本のペン", "さ'んぼんの/えん_ぴつと/い'っぽんの/ぺ'ん。"},
      {"1人で4日", "_ひと'りで/よっか。"},
      {"20日に会う", "は_つかに/あ'う。"},
      {"1日中", "いちにち'じゅー。"},    // all day long: ジュー, not チュー
      {"1年中", "い'ちねんじゅー。"},
      {"1stシングル", "ふぁー_すとし'んぐる。"},  // an ordinal written in English, said so
      {"21st", "とぅえんてぃふぁ'ー_すと。"},
      {"12月11日", "じゅーにがつ'/じゅーい'ちにち。"},
      {"午後3時30分", "ご'ご/さ'んじ/さんじゅ'っぷん。"},
      {"第3章", "だいさ'んしょー。"},
      {"2,500円", "にせんごひゃ'くえん。"},
      {"3万8,765円", "さんまんはっせんななひゃくろくじゅーご'えん。"},  // commas after a unit
      {"3.14", "さんてんいちよ'ん。"},
      {"10%", "じゅっぱーせ'んと。"},
      {"6 月", "ろくがつ'。"},  // spaces around numbers are no pauses
      {"13〜30分", "じゅーさ'んから/さんじゅ'っぷん。"},
      {"1 2", "い'ち/に'。"},    // two numbers, not twelve
      {"10バイトを3ファイルに", "じゅーば'いとお/さんふぁ'いるに。"},  // a number compounds with its noun
      {"3人以上", "さんにんい'じょー。"},  // and with what bounds it
      {"三つ以上の", "みっつい'じょーの。"},
      {"5分以内に", "ごふんい'ないに。"},
  });
}

TEST_F(ConvertLineTest, KanjiNumeralsAreNumbersWithTheirCounters) {
  CheckRows({
      {"二人目の子供", "_ふたり'めの/こども。"},
      {"鉛筆が一本", "えん_ぴつが/い'っぽん。"},
      {"八日に", "よーかに。"},
      {"三日後", "みっか'ご。"},
      {"三千円", "さんぜ'んえん。"},
      {"六百", "ろっぴゃ'く。"},
      {"二十歳", "は'たち。"},          // its own word in kanji
      {"何万人も", "なんま'んにんも。"},
      {"数百人", "すーひゃ'くにん。"},
      {"数日", "す'ーじつ。"},
      {"十数人", "じゅーす'ーにん。"},   // 数 in a place of its own
      {"百数十人", "ひゃ_くすーじゅ'ーにん。"},
      {"一切れ", "_ひと'きれ。"},         // ヒト and フタ for one and two
      {"2皿", "_ふた'さら。"},
      {"一丁目", "い'っちょーめ。"},
      {"二〇二五年", "にせんにじゅーご'ねん。"},
      {"〇〇さん", "まるまるさん。"},      // only 〇: a name left out
      {"2万5千円", "にまんごせ'んえん。"},
  });
}

TEST_F(ConvertLineTest, SignsCurrenciesAndUnitsAreRead) {
  CheckRows({
      {"¥500", "ごひゃ'くえん。"},
      {"$20です", "にじゅ'ーどるで_す。"},
      {"-5℃", "まいなすご'ど。"},
      {"±2", "ぷらすまいなすに'。"},
      {"+5℃", "ぷらすご'ど。"},
      {"100㎡", "ひゃ'_くへーほーめーとる。"},
      {"50m²", "ごじゅ'ーへーほーめーとる。"},   // a superscript as the unit's sign
      {"100cm²", "ひゃ'_くへーほーせんちめーとる。"},
      {"25°C", "にじゅーご'ど。"},
      {"500gの肉", "ごひゃ'くぐらむの/にく'。"},
      {"2Lの水", "に'りっとるの/みず。"},
      {"3-5", "さ'ん、ご'。"},  // between numbers a dash, not a minus
      {"6時間眠る", "ろくじ'かん/ねむる。"},
      {"5日間", "い_つかかん。"},
      {"$1.5", "いってんご'どる。"},
      {"7時半", "し'ちじはん。"},
      {"1.5万円", "いちまんごせ'んえん。"},
  });
}

TEST_F(ConvertLineTest, TimesFractionsDatesAndVersions) {
  CheckRows({
      {"9:45に", "く'じ/よんじゅーご'ふんに。"},
      {"12:00", "じゅーに'じ。"},
      {"1:2", "い'_ち/た'い/に'。"},          // no time: a ratio
      {"2/3が", "さんぶんのに'が。"},
      {"3分の1", "さんぶんのい'ち。"},
      {"三分の二が", "さんぶんのに'が。"},
      {"3分の休憩", "さ'んぷんの/きゅーけー。"},  // minutes still
      {"4/1に", "し'が_つ/ついたち'に。"},   // a date, not a quarter
      {"3/14は", "さ'んがつ/じゅーよっかわ。"},  // a day past twelve: no denominator
      {"3/5（金）に", "さ'んがつ/い_つか/きんよ'ーびに。"},  // a day of the week follows
      {"1/10の", "じゅーぶんのい'ちの。"},
      {"3/2倍", "にぶんのさ'んばい。"},  // times: a ratio, not a date
      {"10:00-18:00営業", "じゅ'ーじから/じゅーはちじえ'ーぎょー。"},  // a dash between times is said から
      {"9時-17時", "く'じから/じゅーし'ちじ。"},
      {"2025/4/1", "にせんにじゅーご'ねん/し'が_つ/ついたち'。"},
      {"バージョン1.2.0", "ば'ーじょん/いってんにてんぜ'ろ。"},
      {"03-1234-5678", "ぜろさん、いちにーさんよん、ごーろくななはち。"},  // digit by digit
      {"〒123-4567", "ゆーびん/いちにーさん、よんごーろくなな。"},          // a postal code too
      {"港区2-15-8に", "みなと'く/にのじゅーごのはちに。"},  // an address: small numbers with ノ
      {"〒100-0001 東京都", "ゆーびん/いちぜろぜろ、ぜろぜろぜろい_ち/とーきょ'ーと。"},  // no compound after a code
      {"2025-04-01", "にせんにじゅーご'ねん/し'が_つ/ついたち'。"},
      // Numbers too long to hold as a value are compared as what they are.
      {"77777777777:33",
       "ななひゃくななじゅーななおくななせんななひゃくななじゅーななまんななせんななひゃくななじゅーな'な/た'い/"
       "さんじゅーさ'ん。"},
      {"5/12345678901234",
       "じゅーにちょーさんぜんよんひゃくごじゅーろくおくななせんはっぴゃ_くきゅーじゅーまんせんにひゃ_くさんじゅー"
       "よんぶんのご'。"},
  });
}

TEST_F(ConvertLineTest, WordsJoinIntoAccentPhrasesUnderTheirRules) {
  CheckRows({
      {"電源ボタンを押す", "でんげんぼ'たんお/おす。"},        // a compound's nucleus
      {"東京都に住んでいます", "とーきょ'ーとに/す'んで/いま'_す。"},  // a suffix; a dependent verb
      {"食べます", "たべま'_す。"},                            // ます moves the nucleus
      {"書きません", "かきませ'ん。"},
      {"高かった", "たか'かった。"},
      {"私は駅へ行く", "わたしわ/え'きえ/いく。"},             // particles as they sound
      {"本を読む", "ほ'んお/よ'む。"},
      {"すべて実行されます", "す'べて/じっこー/されま'_す。"},  // an adverbial noun stands apart
      {"平均負荷", "へーき'ん_ふか。"},     // never a fall after ン, ー or ッ
      {"数日の", "す'ーじつの。"},
      {"基本的に", "_きほ'んてきに。"},
  });
}

TEST_F(ConvertLineTest, AVerbAndItsEndingsAreOnePhrase) {
  CheckRows({
      {"窓を開けなさい", "ま'どお/あけなさい。"},
      {"財布を落としちゃった", "さいふお/おとし'ちゃった。"},
      {"量が少なすぎる", "りょ'ーが/_すくなすぎ'る。"},
      {"彼も行くんだって", "か'れも/いく'んだって。"},
      {"読んでしまう", "よ'んで/しまう。"},  // after て a verb of its own
      {"分かりやすい", "わかりやす'い。"},
      {"全部食べちゃいました", "ぜ'んぶ/たべちゃいま'_した。"},  // ちゃい is ちゃう's, not ちゃ + いる
      {"見ちゃいけない", "み'ちゃ/いけない。"},
  });
}

TEST_F(ConvertLineTest, WordsAreWrittenAsSaid) {
  CheckRows({
      {"晴れるだろう", "はれ'るだろー。"},   // the volitional う is a long vowel
      {"早く行こう", "は'やく/いこー。"},
      {"歌いましょう", "うたいましょ'ー。"},
      {"思う", "おも'う。"},                 // a real う stays
      {"友達でした", "ともだちで'_した。"},  // a flat noun falls on で
      {"本でした", "ほ'んで_した。"},
      {"ありがとー", "あり'がとー。"},       // a long-vowel mark on its own lengthens its word
      {"おいしー", "おいし'ー。"},
      {"こんにちは〜", "こんにちわー。"},     // a wave dash where the words end draws out the sound
      {"よろしく〜！", "よろ_しくー。"},
      {"10時〜", "じゅ'ーじから。"},          // after a number: from
      {"〜愛の物語〜", "あ'いの/ものが'たり。"},  // a pair encloses a title
  });
}

TEST_F(ConvertLineTest, MarksInsideAddressesAreSaid) {
  CheckRows({
      {"https://www.example.jp/に", "えい_ちてぃーてぃーぴーえ'_す/こ'ろん/すら'っ_しゅ/すら'っしゅ/"
                                      "だぶりゅーだぶりゅーだ'ぶりゅー/ど'っと/えぐざ'んぷる/ど'っと/じぇーぴ'ー/"
                                      "すら'っしゅに。"},
      {"a@example.jpへ", "えいあっとえぐざ'んぷる/ど'っと/じぇーぴ'ーえ。"},
      {"TCP/IP", "てぃーしーぴ'ー/すら'っしゅ/あいぴ'ー。"},
      {"example.com/?id=3", "えぐざ'んぷる/ど'っと/こ'む/すら'っ_しゅ/く'え_すちょん/あいでぃ'ーいこーる/さ'ん。"},
      {"本当?うそ", "ほんとー？う'そ。"},  // a question, outside an address
      {"終わり. 次", "おわり。つぎ'。"},  // a point before a space ends the sentence
      {"1.5倍", "いってんご'ばい。"},    // between digits a number's point
      {"Ver.2.0", "ば'ーじょん/にてんぜ'ろ。"},  // an abbreviation before a number
      {"p.12", "ぺーじ/じゅ'ーに。"},
      {"Lv.10に", "れべる/じゅ'ーに。"},
  });
}

TEST_F(ConvertLineTest, LatinSymbolsAndPunctuation) {
  CheckRows({
      {"gcc と Unix", "じーしーし'ーと/ゆーえぬあいえ'っ_くす。"},  // known, and spelled
      {"ｇｃｃ", "じーしーし'ー。"},
      {"「K」で始まる", "け'いで/はじまる。"},   // brackets cut nothing
      {"今日は雨ですか?", "きょ'ーわ/あ'めで_すか？"},
      {"それは本当？", "それわ/ほんとー？"},
      {"明日は何曜日ですか。", "あ_した'わ/なんよ'ーびで_すか？"},  // asked with a question word
      {"何時ですか", "な'んじで_すか？"},
      {"そうですか。", "そーです'か。"},  // no question word: as written
      {"ｶﾀｶﾅ", "かたか'な。"},
      {"A&B", "え'いあんどびー。"},
      {"はい、違います！", "は'い、ちがいま'_す。"},
  });
}

TEST_F(ConvertLineTest, MarksThatSetWordsApartArePauses) {
  CheckRows({
      {"結果（詳細は別紙）を見る", "けっか、しょーさいわ/べっし、お/み'る。"},  // an aside
      {"あの…ちょっと", "あの、ちょ'っと。"},
      {"東京―大阪", "とーきょー、おーさか。"},
      {"注意：熱い", "ちゅ'ーい、あつ'い。"},
      {"赤・青・黄", "あ'か/あ'お/き'。"},                    // a list: phrases, no pause
      {"「行きます。」と言った", "いきま'_す、と/いった'。"},  // the quote goes on
      {"高いが、安い", "たか'いが、やす'い。"},
      {"高いが安い", "たか'いが、やす'い。"},                // a clause ends in が
      {"私が行く", "わたしが/いく。"},                        // the case particle does not
  });
}

TEST_F(ConvertLineTest, ALongRunTakesABreathAtAClauseEnd) {
  CheckRows({
      {"昨日の夜に駅の近くの店で友達と一緒に古い映画を見たので今朝は少し眠くて会社の仕事がなかなか進まなかった。",
       "きの'ーの/よ'るに/え'きの/ち'かくの/みせ'で/ともだ_ちと/いっしょに/ふる'い/えーがお/み'たので、け'さわ/_すこ'し/"
       "ねむ_くて/かいしゃの/しごとが/なかなか/_すすまなかった'。"},
      // Not between て and the verb that goes on from it (して/いる).
      {"その装置は、遠くの町から届いた荷物を倉庫で確認している間の作業員の動きと結果を伝える短い報告と長い報告を保存するための仕組みです。",
       "その/そ'ーちわ、とーくの/まち'から/とど'いた/に'もつお/そ'ーこで、かくにん/_して/いる/あいだの/さぎょ'ーいんの/うごき'と/"
       "けっかお/_つたえる/みじか'い/ほーこ_くと/なが'い/ほーこくお/ほぞん/する/ため'の/_しくみで'_す。"},
  });
}

TEST_F(ConvertLineTest, MarksWithoutReadingArePausesOrSaid) {
  CheckRows({
      {"次へ→終わり", "つぎ'え、おわり。"},
      {"注意※重要", "ちゅ'ーい、じゅーよー。"},
      {"東京～大阪", "とーきょー、おーさか。"},
      {"■見出し", "みだし。"},            // nothing to set apart at the start
      {"定員30名（先着順）", "てーいん/さんじゅ'ーめい、せんちゃくじゅん。"},  // a bracket at the line's end ends it
      {"「はい」", "は'い。"},            // quotes only enclose
      {"村々の", "むら'むらの。"},         // 々 repeats the word before
      {"©2024", "こぴーら'いと/にせんにじゅーよ'ん。"},
      {"〒100", "ゆーびん/ひゃ'く。"},
  });
}

TEST_F(ConvertLineTest, ArrowsInTextAreNeverStatements) {
  for (const std::string text : {"記号 <- は代入", "x <- 5", "<-S:120", "<-x:1>です"}) {
    EXPECT_EQ(Convert(text).notation.find("<-"), std::string::npos) << text;
  }
}

TEST_F(ConvertLineTest, StatementsAndNotationPassThrough) {
  CheckRows({
      {"<-S:120>今日は雨。<-b:300>", "<-S:120>きょ'ーわ/あ'め。<-b:300>"},
      {"きょ'うわ/はれ。", "きょ'うわ/はれ。"},           // already notation
      {"<-c:今日は>きょ'うわ/はれ", "<-c:今日は>きょ'うわ/はれ"},
      {"きょうははれ", "きょ'ーわ/はれ。"},              // plain kana is text
      {"", ""},
  });
}

TEST_F(ConvertLineTest, UserWordsOverrideTheAnalysisWhereTheyStandAsWords) {
  const std::vector<std::string> problems = kana::AddUserWords(
      userWords_, "# my words\n値\tあたい\nしきい値\tしきいち\nyomiage\tよみあげ'\nbad line\n猫\tね'こ'\n犬\tdog\n");
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "line 5: no tab between the surface and the notation",
                          "line 6: the notation must have at most one ' after a kana",
                          "line 7: the notation may hold only kana, ー, ' and _"}));
  CheckRows({
      {"値を設定する", "あたいお/せってー/する。"},
      {"値段と価値", "ねだんと/か'ち。"},     // never inside a longer word
      {"最大値", "さいだいあたい。"},        // the analysis cuts 最大|値
      {"しきい値", "_しきいち。"},            // the longest user word first
      {"yomiageで読む", "よみあげ'で/よ'む。"},
      {"猫", "ね'こ。"},                      // a bad line changes nothing
  });
}

TEST_F(ConvertLineTest, ALaterUserLineForTheSameSurfaceReplacesTheEarlierOne) {
  EXPECT_TRUE(kana::AddUserWords(userWords_, "雨\tう'\n雨傘\tこーも'り\n").empty());
  EXPECT_TRUE(kana::AddUserWords(userWords_, "雨\tさ'め\n雨傘の柄\tえ'\n").empty());
  CheckRows({
      {"雨", "さ'め。"},
      {"雨傘", "こーも'り。"},
      {"雨傘の柄", "え'。"},
      {"雨傘の", "こーも'りの。"},
  });
}

TEST_F(ConvertLineTest, CharactersWithoutReadingAreLeftOutAndReported) {
  const kana::ConvertedLine emoji = Convert("今日は😀晴れ");
  EXPECT_EQ(emoji.notation, "きょ'ーわ/はれ'。");
  EXPECT_EQ(emoji.unreadable, std::vector<char32_t>{U'😀'});
  const kana::ConvertedLine controls = Convert(std::string("雨\0が\x01降る", 14));
  EXPECT_EQ(controls.notation, "あ'めが/ふ'る。");
  EXPECT_EQ(controls.unreadable, (std::vector<char32_t>{0, 1}));
}

TEST_F(ConvertLineTest, AMegabyteLineIsConvertedWhole) {
  std::string text;
  std::string expected;
  for (int i = 0; i < 40000; ++i) {
    text += "雨が降る、";
    expected += "あ'めが/ふ'る、";
  }
  expected.replace(expected.size() - std::string("、").size(), std::string("、").size(), "、");
  const kana::ConvertedLine converted = Convert(text);
  EXPECT_EQ(converted.notation, expected);
  EXPECT_TRUE(converted.unreadable.empty());
}

}  // namespace
