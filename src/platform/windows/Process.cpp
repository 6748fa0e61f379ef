#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#include <shellapi.h>

#include <clocale>

#include "../Platform.h"
#include "WideText.h"

namespace platform {
namespace {

// The full path of the running executable; empty when it cannot be had.
std::wstring ExecutablePath() {
  // Long paths may exceed MAX_PATH; the call says so by filling the buffer.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

// The folder of a path, ending with its separator.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

}  // namespace

void PrepareProcess() {
  // The runtime's multibyte rules follow the Japanese code page, the one the
  // program's text is written in.
  std::setlocale(LC_ALL, "Japanese");
  // The program never waits on the keyboard, so it must not wait on a
  // system dialog either (a drive without a medium, a broken library): such
  // a failure is reported to the program as an ordinary failed call.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

std::vector<ProgramArgument> ProgramArguments(int argc, char** argv) {
  // The command line in UTF-16 holds every character the user typed; the
  // ANSI arguments have lost those that the ANSI code page lacks (on an
  // English Windows, every Japanese one). Files open by the UTF-8 form.
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<ProgramArgument> arguments;
  if (wide == nullptr) {
    for (int index = 1; index < argc; ++index) {
      arguments.push_back({argv[index], PathAsUtf8(argv[index])});
    }
    return arguments;
  }
  for (int index = 1; index < count; ++index) {
    std::string path = windows::Utf8FromWide(wide[index]);
    arguments.push_back({Cp932FromUtf8(path), std::move(path)});
  }
  LocalFree(wide);
  return arguments;
}

std::string ExecutableDirectory() { return windows::TextFromWidePath(FolderOf(ExecutablePath())); }

std::string ExecutableDirectoryPath() { return windows::Utf8FromWide(FolderOf(ExecutablePath())); }

}  // namespace platform
