/*
 * Reads an input file or standard input whole into one NUL-terminated buffer, and hands it to
 * DecodeInputText only when the read reached its end. ReadInputFile opens the path, refuses
 * anything but a regular file or a FIFO, and picks ReadRegular, which reads to the size fstat
 * gave, or ReadStream, which grows its buffer until end of file.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "../Platform.h"
#include "Encoding.h"
#include "InputFileText.h"
#include "TransferAll.h"

namespace platform {
namespace {

ssize_t ReadSome(int fd, char* bytes, std::size_t count) {
  for (;;) {
    ssize_t got = read(fd, bytes, count);
    // A read broken by a signal is tried again; any other error, and end of file, go back to the
    // caller.
    if (got >= 0 || errno != EINTR) return got;
  }
}

// A regular file: its size, one buffer of size plus one, read to the size.
InputFile ReadRegular(int fd, std::uint64_t size) {
  InputFile input;
  if (size > posix::kMaxInputBytes) {
    input.status = InputReadStatus::NoMemory;
    return input;
  }
  input.bytes.reset(posix::AllocateText(size + 1));
  if (!input.bytes) {
    input.status = InputReadStatus::NoMemory;
    return input;
  }
  char* bytes = input.bytes.get();
  const std::size_t total = posix::TransferAll(size, [&](std::size_t done) {
    return read(fd, bytes + done, size - done);
  });
  input.bytes[total] = '\0';
  input.size = total;
  // Fewer bytes than the size fstat gave make the status ReadShort, with what was read kept.
  input.status = total == size ? InputReadStatus::Done : InputReadStatus::ReadShort;
  return input;
}

// A pipe or FIFO has no size: read it to its end, growing the buffer.
InputFile ReadStream(int fd) {
  InputFile input;
  std::size_t capacity = 0;
  std::size_t total = 0;
  for (;;) {
    // One byte is always kept for the closing NUL. Growth doubles from 64 KiB (65536, 131072,
    // 262144, …) and stops at kMaxInputBytes + 1; once there, grown equals capacity, so a full
    // buffer ends as NoMemory.
    if (total + 1 >= capacity) {
      std::size_t grown = capacity == 0 ? 65536 : capacity * 2;
      if (grown > posix::kMaxInputBytes + 1) grown = posix::kMaxInputBytes + 1;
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
    ssize_t got = ReadSome(fd, input.bytes.get() + total, capacity - 1 - total);
    if (got < 0) {
      input.status = InputReadStatus::ReadShort;
      break;
    }
    if (got == 0) {
      input.status = InputReadStatus::Done;
      break;
    }
    total += static_cast<std::size_t>(got);
  }
  input.bytes[total] = '\0';
  input.size = total;
  return input;
}

}  // namespace

InputFile ReadInputFile(const std::string& path) {
  InputFile input;
  // Without O_NONBLOCK a FIFO with no writer would hold the run forever.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return input;
  struct stat status {};
  if (fstat(fd, &status) != 0 || !(S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode))) {
    close(fd);
    return input;  // a directory, a device or a socket is no input file
  }
  // Blocking is turned back on after the open, so reads from a FIFO wait for its writer instead of
  // failing at once.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  input = S_ISREG(status.st_mode) ? ReadRegular(fd, static_cast<std::uint64_t>(status.st_size))
                                  : ReadStream(fd);
  close(fd);
  if (input.status == InputReadStatus::Done) posix::DecodeInputText(input);
  return input;
}

InputFile ReadStandardInputText() {
  InputFile input = ReadStream(STDIN_FILENO);
  if (input.status == InputReadStatus::Done) posix::DecodeInputText(input);
  return input;
}

}  // namespace platform
