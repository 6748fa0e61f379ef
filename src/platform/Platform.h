// The operating-system services yomiage needs, in the program's own terms.
// Every text that crosses this header is CP932 bytes, but for the paths of
// files the user names (ProgramArgument::path: the bytes the user gave on
// Linux, UTF-8 made from the UTF-16 command line on Windows); the
// implementations do whatever converting the platform needs at the edge.
// Nothing outside src/platform/ includes an operating-system header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// ---- Start-up -------------------------------------------------------------

// Sets the locale and the process-wide settings a run relies on.
void PrepareProcess();

// One command-line argument in the two forms the program needs.
struct ProgramArgument {
  std::string text;  // CP932: what the program reads, prints and speaks
  std::string path;  // the bytes a file is opened by, as the user gave them
                     // (UTF-8 on Windows, where the command line is UTF-16)
};

// The command-line arguments after the program's name. The text of one that
// is valid UTF-8 is its CP932 form (a character CP932 lacks takes its
// substitute), whatever the locale; any other argument keeps its bytes.
std::vector<ProgramArgument> ProgramArguments(int argc, char** argv);

// The folder of the running executable, ending with kPathSeparator, as
// CP932 text like every path the program makes itself (its voice folders
// and libraries); empty when it cannot be found or has no such form.
std::string ExecutableDirectory();
// The same folder in the form files are opened by (ProgramArgument::path),
// for the files that travel with the program; empty when it cannot be found.
std::string ExecutableDirectoryPath();

// ---- Memory ----------------------------------------------------------------

// Tells the system that a large buffer is about to be filled from end to end,
// so that it may back it with huge pages: tens of megabytes then cost a few
// dozen page faults instead of one for every 4 KiB, which on some machines
// takes longer than filling them. Only a hint; a small buffer is left alone.
void AdviseLargeBuffer(void* start, std::size_t bytes);

// ---- Console ---------------------------------------------------------------

// Writes one line (the bytes, a newline) to standard output and flushes it.
void WriteConsoleLine(std::string_view line);

// From now on console lines go to standard error: standard output carries
// the WAV file.
void MoveConsoleToStandardError();

// ---- The input file ----------------------------------------------------------

struct FreeBytes {
  void operator()(char* bytes) const { std::free(bytes); }
};
using HeapBytes = std::unique_ptr<char[], FreeBytes>;

enum class InputReadStatus {
  CannotOpen,  // no such file, a directory, no access...: the name is text
  NoMemory,    // no buffer of the file's size plus one byte
  ReadShort,   // the read delivered fewer bytes than the file's size
  Done,
};

struct InputFile {
  InputReadStatus status = InputReadStatus::CannotOpen;
  HeapBytes bytes;   // the content, CP932, followed by a NUL byte
  std::size_t size = 0;  // bytes before that NUL
};

// Reads a whole input file into one buffer of its size plus one byte. The
// path is as the user gave it (ProgramArgument::path), so that a name with a
// character CP932 lacks, or one that is no text at all, opens.
InputFile ReadInputFile(const std::string& path);

// Standard input read to its end, and taken as an input file's content is.
InputFile ReadStandardInputText();

// ---- The output file ---------------------------------------------------------

struct OutputFileHandle {
  std::intptr_t value = -1;
  bool IsOpen() const { return value != -1; }
};

enum class OutputDisposition {
  CreateAlways,  // create, or empty an existing file
  OpenAlways,    // open an existing file, or create it
};

// Opens a file for writing (and, to check an existing header before
// appending, for reading when it opens always), shared with no other writer.
// Both paths are as the user gave them, like the input's.
// Returns a closed handle on failure; also fails, without touching the file,
// when the path names the same file as `protectedPath` (the input must never
// be overwritten) or when another writer holds the file.
OutputFileHandle OpenOutputFile(const std::string& path, OutputDisposition disposition,
                                const std::string& protectedPath);
bool MoveToEnd(OutputFileHandle file);
// The size in bytes; 0 for a device or pipe, which has none.
std::uint64_t FileSize(OutputFileHandle file);
// Appends at the current position; returns the number of bytes written.
std::size_t WriteBytes(OutputFileHandle file, const void* bytes, std::size_t count);
// Reads up to `count` bytes from `offset` (for checking an existing header).
std::size_t ReadBytesAt(OutputFileHandle file, std::uint64_t offset, void* bytes, std::size_t count);
std::size_t WriteBytesAt(OutputFileHandle file, std::uint64_t offset, const void* bytes,
                         std::size_t count);
// Standard output as the WAV file: a handle of its own on it, and whether it
// is an empty regular file written from its start (a redirection with ">"),
// whose header can be patched like any file's; otherwise it is a stream. A closed handle
// when the program was started with standard output closed.
struct StandardOutputFile {
  OutputFileHandle handle;
  bool seekable = false;
};
StandardOutputFile OpenStandardOutputFile();

// Puts the file's data on disk.
void FlushFile(OutputFileHandle file);
void CloseFile(OutputFileHandle& file);

// ---- Dynamic libraries -------------------------------------------------------

using LibraryHandle = void*;
// Returns nullptr when the library cannot be loaded.
LibraryHandle OpenLibrary(const std::string& path);
// Returns nullptr when the library has no such export.
void* FindLibrarySymbol(LibraryHandle library, const char* name);
void CloseLibrary(LibraryHandle library);

// The names of the folders (and links to folders) inside `folder`, sorted;
// none when it cannot be listed.
std::vector<std::string> FolderNames(const std::string& folder);

// ---- Sound -------------------------------------------------------------------

// What became of one playback: heard, or not, with the audio layer's own
// words for why (UTF-8).
struct PlaybackOutcome {
  bool played = true;
  std::string reason;
};

// Plays a complete in-memory WAV image of integer PCM in the format its
// header gives, and returns when it has been heard. A missing, busy or
// failing sound device means nothing is heard; nothing is printed here.
PlaybackOutcome PlayWaveImage(const std::uint8_t* image, std::size_t size);

// Holds the thread for the given number of milliseconds.
void HoldThread(std::uint32_t milliseconds);

// ---- The converter's text and streams ---------------------------------------
// yomiage-kana works in UTF-8 and decides its own encodings, so these pass
// bytes as they are; paths are as the user gave them (ProgramArgument::path).

// The whole content of a file or a pipe; nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);
// Standard input to its end; nothing when it cannot be read.
std::optional<std::string> ReadStandardInput();
enum class StreamWriteStatus {
  Done,        // every byte written
  ReaderGone,  // the reading end of a pipe closed: nobody wants the rest
  Failed,      // a full disk, a device error, a stream that was never open
};
struct StreamWrite {
  StreamWriteStatus status = StreamWriteStatus::Done;
  std::string reason;  // for Failed: the system's words, UTF-8
};
// Writes to standard output and says whether everything was written.
StreamWrite WriteStandardOutput(std::string_view bytes);
// One line of UTF-8 text to standard error, in the locale's charset.
void WriteErrorLine(std::string_view utf8Line);
// A path as the user gave it (ProgramArgument::path), in UTF-8 for a line
// on standard error; bytes that make no text there become U+FFFD.
std::string PathAsUtf8(const std::string& path);

// UTF-8 from CP932 text; a byte that starts no CP932 character becomes U+FFFD.
std::string Utf8FromCp932(std::string_view cp932);
// CP932 from UTF-8 text; a character that CP932 lacks becomes the kana
// CP932 has for it (ゔ ヴ) or 〓, as in every other CP932 text of the program.
std::string Cp932FromUtf8(std::string_view utf8);

// The path of a file in the user's configuration folder for yomiage
// ($XDG_CONFIG_HOME/yomiage/, or ~/.config/yomiage/; %APPDATA%\yomiage\ on
// Windows), in the form the functions above open; empty when none is set.
std::string UserConfigurationFile(std::string_view name);

struct DictionaryFolder {
  std::string folder;  // empty when there is none
  std::string error;   // then why, in UTF-8, naming the folder or file at fault
};
// A folder from which MeCab can load the dictionary in `dictionaryFolder`
// (relative to the working folder, or absolute) with the settings
// `settings`: the folder itself when it holds its own settings file,
// otherwise a private folder that links to its files and is removed when the
// program ends, made in the first of the temporary folders that takes it.
// The folder is in the form MeCab opens paths in (the file system's bytes;
// UTF-8 on Windows).
DictionaryFolder DictionaryWithSettings(const std::string& dictionaryFolder, std::string_view settings);

}  // namespace platform
