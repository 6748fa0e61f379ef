// The lines wave output prints.
#pragma once

namespace audio {

inline constexpr const char* kOutputFileFailedOpen = "出力ファイル「";
inline constexpr const char* kOutputFileFailedClose = "」が生成できません。";
inline constexpr const char* kWaveWriteFailed = "WAVEファイルの書き込みに失敗しました。";

// The note on the error stream when the named output file cannot be used
// and the sound goes to the derived name (UTF-8: prefix, named file, reason,
// file written).
inline constexpr const char* kErrorLinePrefix = "yomiage: ";
inline constexpr const char* kNamedFileUnusable = " cannot be written to; the sound goes to ";
inline constexpr const char* kNamedFileOtherFormat =
    " is not a WAV file of this program's own format (8000 Hz mono 16-bit, whole samples, "
    "nothing after them) and is left as it was; the sound goes to ";
// The note when the derived name lies outside the script's folder or is
// hidden: prefix, note, file written, why.
inline constexpr const char* kDerivedNameNote = "the sound goes to ";
inline constexpr const char* kDerivedNameWhy = " (the input's name up to its last \".\", then .wav)";

}  // namespace audio
