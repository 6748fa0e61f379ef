/*
 * Gives the system's text for an error number, worded in the C locale.
 */
#include "SystemError.h"

#include <locale.h>
#include <string.h>

namespace platform::posix {

std::string SystemErrorText(int code) {
  static const locale_t plain = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  // With no C locale to be had, code 2 reads "error 2".
  if (plain == static_cast<locale_t>(nullptr)) return "error " + std::to_string(code);
  return strerror_l(code, plain);
}

}  // namespace platform::posix
