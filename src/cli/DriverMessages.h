// The lines the driver prints.
#pragma once

namespace cli {

// The message printed when no input argument is found or the parsed script holds no statements.
inline constexpr const char* kNothingToRead = "読み上げ対象が存在しません。";
inline constexpr const char* kWaveInputRefused =
    "拡張子が「WAV」のファイルは入力ファイルとして使用することがきません。";
inline constexpr const char* kNoInputBuffer = "音声記号格納バッファの確保に失敗しました。";
inline constexpr const char* kReadFailedOpen = "「";
inline constexpr const char* kReadFailedClose = "」の読み込みに失敗しました。";
inline constexpr const char* kBadSampleRateOpen = "「";
// The accepted -r values listed here match kOutputRates in WaveFormat.h.
inline constexpr const char* kBadSampleRateClose =
    "」：出力のサンプリング周波数は -r:8000、-r:16000、-r:22050、-r:24000、-r:44100、-r:48000 のどれかです。";

}  // namespace cli
