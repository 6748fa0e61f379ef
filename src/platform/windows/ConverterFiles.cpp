// Files, streams and folders for yomiage-kana. Its streams carry bytes as
// they are (no text-mode line ends), so a converted file is the same on
// Windows as on Linux.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdlib>

#include "../Platform.h"
#include "ConsoleWrite.h"
#include "WideText.h"

namespace platform {
namespace {

using windows::Utf8FromWide;
using windows::WideFromPath;

// A console takes no more than some tens of kilobytes in one write.
constexpr DWORD kWriteBlock = 1 << 15;

std::optional<std::string> ReadHandle(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char block[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, block, sizeof block, &got, nullptr)) {
      // The writing end of a pipe closed: that is its end, not a failure.
      if (GetLastError() == ERROR_BROKEN_PIPE) return bytes;
      return std::nullopt;
    }
    if (got == 0) return bytes;
    bytes.append(block, got);
  }
}

// Gives 0 when every byte was written, otherwise the system's error code.
DWORD WriteHandleBytes(HANDLE handle, std::string_view bytes) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  while (!bytes.empty()) {
    const DWORD wanted = bytes.size() < kWriteBlock ? static_cast<DWORD>(bytes.size()) : kWriteBlock;
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), wanted, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_DISK_FULL;
    bytes.remove_prefix(written);
  }
  return 0;
}

bool WriteHandle(HANDLE handle, std::string_view bytes) { return WriteHandleBytes(handle, bytes) == 0; }

// The system's words for an error code, in UTF-8.
std::string SystemErrorText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words(text != nullptr ? text : L"", length);
  if (text != nullptr) LocalFree(text);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ' ||
                            words.back() == L'.')) {
    words.pop_back();
  }
  if (words.empty()) return "error " + std::to_string(code);
  return Utf8FromWide(words);
}

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The private settings folder, removed at exit with everything in it.
std::wstring gPrivateFolder;
constexpr const wchar_t* kDictionaryFiles[] = {L"sys.dic", L"matrix.bin", L"char.bin", L"unk.dic"};

void RemovePrivateFolder() {
  if (gPrivateFolder.empty()) return;
  for (const wchar_t* name : kDictionaryFiles) DeleteFileW((gPrivateFolder + L"\\" + name).c_str());
  DeleteFileW((gPrivateFolder + L"\\dicrc").c_str());
  RemoveDirectoryW(gPrivateFolder.c_str());
}

bool MakePrivateFolder() {
  if (!gPrivateFolder.empty()) return true;
  wchar_t temporary[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
  if (length == 0 || length > MAX_PATH) return false;
  const std::wstring folder =
      std::wstring(temporary, length) + L"yomiage-kana-" + std::to_wstring(GetCurrentProcessId());
  if (!CreateDirectoryW(folder.c_str(), nullptr)) return false;
  gPrivateFolder = folder;
  std::atexit(RemovePrivateFolder);
  return true;
}

bool WriteWholeFile(const std::wstring& path, std::string_view bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool written = WriteHandle(file, bytes);
  return CloseHandle(file) && written;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open.
  HANDLE file = CreateFileW(WideFromPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> bytes = ReadHandle(file);
  CloseHandle(file);
  return bytes;
}

std::optional<std::string> ReadStandardInput() { return ReadHandle(GetStdHandle(STD_INPUT_HANDLE)); }

StreamWrite WriteStandardOutput(std::string_view bytes) {
  const DWORD error = WriteHandleBytes(GetStdHandle(STD_OUTPUT_HANDLE), bytes);
  if (error == 0) return {};
  if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE) return {StreamWriteStatus::ReaderGone, {}};
  return {StreamWriteStatus::Failed, SystemErrorText(error)};
}

void WriteErrorLine(std::string_view utf8Line) {
  // With the line end every console program writes; into a pipe or a file
  // in the program's CP932, as yomiage's own lines are.
  std::wstring wide;
  if (windows::ToWide(CP_UTF8, utf8Line, wide) && windows::WriteToConsole(STD_ERROR_HANDLE, wide + L"\r\n")) return;
  WriteHandle(GetStdHandle(STD_ERROR_HANDLE), Cp932FromUtf8(utf8Line) + "\r\n");
}

std::string UserConfigurationFile(std::string_view name) {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", folder, MAX_PATH + 1);
  if (length == 0 || length > MAX_PATH) return {};
  std::wstring path = std::wstring(folder, length) + L"\\yomiage\\";
  std::wstring wideName;
  if (!windows::ToWide(CP_UTF8, name, wideName)) return {};
  path += wideName;
  return Utf8FromWide(path);
}

DictionaryFolder DictionaryWithSettings(const std::string& dictionaryFolder, std::string_view settings) {
  const std::string shown = PathAsUtf8(dictionaryFolder);
  const std::wstring folder = WideFromPath(dictionaryFolder);
  if (folder.empty()) return {{}, "no dictionary in " + shown};
  for (const wchar_t* name : kDictionaryFiles) {
    if (!FileExists(folder + L"\\" + name)) {
      return {{}, "no dictionary in " + shown + ": " + Utf8FromWide(name) + " is missing"};
    }
  }
  // MeCab takes its paths as UTF-8 on Windows.
  if (FileExists(folder + L"\\dicrc")) return {Utf8FromWide(folder), {}};
  // MeCab reads its settings from the dictionary's own folder: a private
  // folder holds ours beside the dictionary's files, linked where the file
  // system allows it and copied where it does not.
  if (!MakePrivateFolder()) {
    return {{}, "cannot make a private folder for the dictionary's settings in the temporary folder: " +
                    SystemErrorText(GetLastError())};
  }
  for (const wchar_t* name : kDictionaryFiles) {
    const std::wstring target = folder + L"\\" + name;
    const std::wstring link = gPrivateFolder + L"\\" + name;
    DeleteFileW(link.c_str());
    if (!CreateHardLinkW(link.c_str(), target.c_str(), nullptr) &&
        !CopyFileW(target.c_str(), link.c_str(), FALSE)) {
      return {{}, "cannot copy " + Utf8FromWide(target) + ": " + SystemErrorText(GetLastError())};
    }
  }
  if (!WriteWholeFile(gPrivateFolder + L"\\dicrc", settings)) {
    return {{}, "cannot write " + Utf8FromWide(gPrivateFolder + L"\\dicrc") + ": " +
                    SystemErrorText(GetLastError())};
  }
  return {Utf8FromWide(gPrivateFolder), {}};
}

}  // namespace platform
