#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <cstring>
#include <string>
#include <string_view>

#include "../Platform.h"
#include "../common/MostlyUtf8.h"
#include "WideText.h"

namespace platform {
namespace {

// Text positions are signed 32-bit indices, so no text may be longer than
// this; a bigger file is treated like one whose buffer cannot be had.
constexpr std::uint64_t kMaxInputBytes = INT32_MAX - 1;

// The whole file in one buffer of its size plus one, filled by one read.
InputFile ReadOpenFile(HANDLE file) {
  InputFile input;
  DWORD sizeHigh = 0;
  const DWORD sizeLow = GetFileSize(file, &sizeHigh);
  if (sizeLow == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
    input.status = InputReadStatus::ReadShort;
    return input;
  }
  const std::uint64_t size = (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;
  if (size > kMaxInputBytes) {
    input.status = InputReadStatus::NoMemory;
    return input;
  }
  input.bytes.reset(static_cast<char*>(std::malloc(static_cast<std::size_t>(size) + 1)));
  if (!input.bytes) {
    input.status = InputReadStatus::NoMemory;
    return input;
  }
  DWORD got = 0;
  if (!ReadFile(file, input.bytes.get(), static_cast<DWORD>(size), &got, nullptr)) got = 0;
  input.bytes[got] = '\0';
  input.size = got;
  input.status = got == size ? InputReadStatus::Done : InputReadStatus::ReadShort;
  return input;
}

// A script in UTF-8, with or without a byte-order mark (Notepad has saved
// UTF-8 by default for years), is read as UTF-8, as on Linux: its CP932
// form, a character CP932 lacks taking its substitute. Anything else is
// Shift-JIS, byte for byte, less a byte-order mark at its start. The text
// ends at its first NUL.
void DecodeInputText(InputFile& input) {
  std::string_view content(input.bytes.get(), input.size);
  content = content.substr(0, content.find('\0'));
  const bool hasMark = content.starts_with("\xEF\xBB\xBF");
  if (hasMark) content.remove_prefix(3);
  bool beyondAscii = false;
  for (const char byte : content) beyondAscii |= static_cast<unsigned char>(byte) >= 0x80;
  std::wstring wide;
  // A Shift-JIS text of Japanese is never valid UTF-8; a UTF-8 text with a
  // few stray bytes stays UTF-8, each stray byte a 〓.
  const bool utf8 = beyondAscii && (windows::ToWide(CP_UTF8, content, wide) || common::IsMostlyUtf8(content));
  if (utf8) {
    const std::string cp932 = Cp932FromUtf8(content);
    if (cp932.size() > kMaxInputBytes) {
      input = InputFile{};
      input.status = InputReadStatus::NoMemory;
      return;
    }
    HeapBytes converted(static_cast<char*>(std::malloc(cp932.size() + 1)));
    if (!converted) {
      input = InputFile{};
      input.status = InputReadStatus::NoMemory;
      return;
    }
    std::memcpy(converted.get(), cp932.data(), cp932.size());
    converted[cp932.size()] = '\0';
    input.bytes = std::move(converted);
    input.size = cp932.size();
    return;
  }
  if (!hasMark) return;
  std::memmove(input.bytes.get(), content.data(), content.size());
  input.bytes[content.size()] = '\0';
  input.size = content.size();
}

}  // namespace

InputFile ReadStandardInputText() {
  InputFile input;
  input.status = InputReadStatus::Done;
  const HANDLE standard = GetStdHandle(STD_INPUT_HANDLE);
  std::size_t capacity = 1;
  std::size_t total = 0;
  input.bytes.reset(static_cast<char*>(std::malloc(capacity)));
  if (!input.bytes) {
    input.status = InputReadStatus::NoMemory;
    return input;
  }
  // A pipe's writer that has gone reads as the end, as does no handle.
  while (standard != nullptr && standard != INVALID_HANDLE_VALUE) {
    if (total + 1 >= capacity) {
      const std::size_t grown = std::min<std::uint64_t>(capacity * 2 + 65536, kMaxInputBytes + 1);
      char* bigger = grown > capacity ? static_cast<char*>(std::realloc(input.bytes.get(), grown))
                                      : nullptr;
      if (bigger == nullptr) {
        input.status = InputReadStatus::NoMemory;
        return input;
      }
      (void)input.bytes.release();
      input.bytes.reset(bigger);
      capacity = grown;
    }
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(capacity - 1 - total, 1 << 20));
    if (!ReadFile(standard, input.bytes.get() + total, wanted, &got, nullptr)) {
      if (GetLastError() != ERROR_BROKEN_PIPE) input.status = InputReadStatus::ReadShort;
      break;
    }
    if (got == 0) break;
    total += got;
  }
  input.bytes[total] = '\0';
  input.size = total;
  if (input.status == InputReadStatus::Done) DecodeInputText(input);
  return input;
}

InputFile ReadInputFile(const std::string& path) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a directory does not open, so its
  // name is taken as text like any other name that opens nothing.
  HANDLE file = CreateFileW(windows::WideFromPath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return InputFile{};
  // A console, a pipe or a device such as CON is no input file: reading it
  // would wait on the keyboard or on another program.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return InputFile{};
  }
  InputFile input = ReadOpenFile(file);
  CloseHandle(file);
  if (input.status == InputReadStatus::Done) DecodeInputText(input);
  return input;
}

}  // namespace platform
