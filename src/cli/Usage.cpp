/*
 * Prints the program's fixed informational texts: the classic usage lines, the help that extends
 * them, the version string and the list of voice folders. Each line goes through
 * platform::WriteConsoleLine, so it goes wherever that function sends lines (standard output, or
 * standard error after MoveConsoleToStandardError) and is converted as it converts them.
 */
#include "Usage.h"

#include "platform/Platform.h"
#include "render/ListVoices.h"

namespace cli {

void ShowUsage() {
  static constexpr const char* kUsageLines[] = {
      "【使い方】",
      "AquesTalkの音声記号文字列かそれを記録したシフトJIS形式のTEXTファイル名を引数に指定して実行してください。",
      "【コマンドラインスイッチ】",
      " -o\tファイル出力モード。",
      " -a\tファイル追記モード。",
      " -f\t「-f:ファイル名」で出力ファイル名の指定。",
      " -s\t「-s:数値(50～300)」で基本速度値の設定。",
      " -v\t「-v:数値(1～600)」で基本音量値の設定。",
      " -m\t「-m:数値(0～3)」で出力メッセージ種の設定。",
      "【-mの出力メッセージ種】",
      "  0\t何も出力されません。",
      "  1\tコメントメッセージのみ出力されます。",
      "  2\t制御文メッセージのみ出力されます。",
      "  3\tコメントメッセージと制御文メッセージが出力されます。",
  };
  for (const char* line : kUsageLines) platform::WriteConsoleLine(line);
}

void ShowHelp() {
  // ShowUsage runs first so that --help prints the same usage block as -h, with the extra switches
  // after it.
  ShowUsage();
  // What the program does beyond its classic switches; the usage text itself
  // stays as scripts and wrappers have always seen it.
  static constexpr const char* kMoreLines[] = {
      "【その他のスイッチ】",
      " -\t入力に「-」で標準入力から読み込み。",
      " -f:-\tWAVを標準出力へ書き出し（メッセージは標準エラー出力へ）。",
      " -r\t「-r:数値」で出力のサンプリング周波数の設定(8000、16000、22050、24000、44100、48000。既定は8000)。",
      " --safe\t他人の台本用: <-D:…>と<-d:…>の中のパスは拒否、ポーズは60秒まで。",
      " --voices\t声のフォルダとその中身を一覧表示。",
      " --help\tこの説明を表示。",
      " --version\t版数を表示。",
  };
  for (const char* line : kMoreLines) platform::WriteConsoleLine(line);
}

void ShowVersion() { platform::WriteConsoleLine("yomiage " YOMIAGE_VERSION); }

void ShowVoices(const std::string& exeDirectory) {
  // Prints one line for each folder ListVoices returns, in its order, and nothing when it returns
  // none.
  for (const render::VoiceFolder& voice : render::ListVoices(exeDirectory)) {
    platform::WriteConsoleLine(voice.name + "\t" + voice.description);
  }
}

}  // namespace cli
