// yomiage-kana: ordinary Japanese text in, yomiage's kana notation out.
#include "cli/RunConverter.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
  platform::PrepareProcess();
  return kana::RunConverter(platform::ProgramArguments(argc, argv));
}
