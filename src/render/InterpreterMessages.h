// The lines the statement interpreter prints.
#pragma once

namespace render {

inline constexpr const char* kBaseSpeedLabel = "【基本速度】";
inline constexpr const char* kRelativeSpeedLabel = "【相対速度】";
inline constexpr const char* kBaseVolumeLabel = "【基本音量】";
inline constexpr const char* kRelativeVolumeLabel = "【相対音量】";
inline constexpr const char* kMessageLevelLabel = "【相対出力】";
inline constexpr const char* kControlMessagesOn = "制御文メッセージを出力します。";
inline constexpr const char* kAllMessagesOn = "コメントメッセージと制御文メッセージを出力します。";
inline constexpr const char* kPhoneticTextLabel = "【音声記号】";
inline constexpr const char* kEngineErrorLabel = "【DllError】";
// On the error stream, once a run (UTF-8), around the audio layer's reason.
inline constexpr const char* kPlaybackFailedOpen = "yomiage: nothing can be heard: ";
inline constexpr const char* kPlaybackFailedClose =
    " (the script is read on in silence; -o writes a WAV file instead)";
// On the error stream (UTF-8) under --safe: a voice switch refused, the
// statement's text between the two parts; a pause held to the limit.
inline constexpr const char* kSafeSwitchRefusedOpen = "yomiage: --safe: <-";
inline constexpr const char* kSafeSwitchRefusedClose =
    "> refused (a library path, or a voice name that is no plain folder name); the voice stays as it was";
inline constexpr const char* kSafePauseCutOpen = "yomiage: --safe: a pause of ";
inline constexpr const char* kSafePauseCutClose = " ms is cut to 60000 ms";
inline constexpr const char* kConverterHint =
    "漢字・英字・数字は読み上げられません。先にyomiage-kanaで音声記号に変換してください"
    "（例: yomiage-kana story.txt | yomiage -o -f:story.wav -）。";

}  // namespace render
