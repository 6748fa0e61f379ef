// yomiage-kana: ordinary Japanese text in, yomiage's kana notation out.
#include <string>
#include <utility>
#include <vector>

#include "cli/RunConverter.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
  platform::PrepareProcess();
  // The converter opens every file by the bytes the user gave and shows
  // names as UTF-8, so it takes the arguments as they came.
  std::vector<std::string> arguments;
  for (platform::ProgramArgument& argument : platform::ProgramArguments(argc, argv)) {
    arguments.push_back(std::move(argument.path));
  }
  return kana::RunConverter(arguments);
}
