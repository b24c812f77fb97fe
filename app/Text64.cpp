/*
 * Formats into a zeroed buffer; vsnprintf keeps at most 63 characters plus terminator.
 */
#include "app/Text64.h"

#include <cstdarg>
#include <cstdio>

Text64 format64(const char* format, ...) {
  Text64 result{};
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(result.text, sizeof result.text, format, arguments);
  va_end(arguments);
  return result;
}
