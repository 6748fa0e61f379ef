#include "SafeMode.h"

namespace render {

bool SwitchAllowedWhenSafe(char kind, std::string_view name) {
  if (kind != 'd' || name == "..") return false;
  // The name is Shift-JIS, whose trail bytes may look like "\".
  for (std::size_t at = 0; at < name.size(); ++at) {
    const auto byte = static_cast<unsigned char>(name[at]);
    if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
      ++at;
      continue;
    }
    if (byte == '/' || byte == '\\' || byte == ':') return false;
  }
  return true;
}

}  // namespace render
