/*
 * Fills an InputText from standard input or the input file and maps each platform read status onto
 * it. A path that cannot be opened is read as the phonetic text itself.
 */
#include "InputText.h"

#include "Options.h"

namespace cli {

InputText LoadInput(const std::string& inputArgument, const std::string& inputPath) {
  InputText input;
  platform::InputFile file = inputArgument == kStandardInputArgument ? platform::ReadStandardInputText()
                                                                     : platform::ReadInputFile(inputPath);
  switch (file.status) {
    case platform::InputReadStatus::CannotOpen:
      input.text = inputArgument;  // a literal phonetic text
      break;
    case platform::InputReadStatus::NoMemory:
      input.status = InputStatus::NoMemory;
      break;
    case platform::InputReadStatus::ReadShort:
      input.status = InputStatus::ReadShort;
      break;
    case platform::InputReadStatus::Done:
      // The view points into the file's buffer, which is moved into input below; moving the owner
      // leaves the pointed-to bytes in place, so the view stays valid.
      input.text = std::string_view(file.bytes.get(), file.size);
      input.fileBytes = std::move(file.bytes);
      break;
  }
  return input;
}

bool IsWaveFileName(std::string_view argument) {
  // Requiring more than four characters means a bare ".wav" is not refused; only the all-lower and
  // all-upper endings match.
  return argument.size() > 4 && (argument.ends_with(".wav") || argument.ends_with(".WAV"));
}

}  // namespace cli
