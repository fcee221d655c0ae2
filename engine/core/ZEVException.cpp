/*
 * Formats the message twice, into the object and into the log, which takes a copied va_list for
 * the first pass.
 */
#include "engine/core/ZEVException.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/ZEVLog.h"

ZEVException::ZEVException(int32_t code, const char* file, int line, const char* fmt, ...) : code(code) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  std::vsnprintf(message, sizeof message, fmt, copy);
  va_end(copy);
  WriteLogV(LOG_ERROR_H, file, line, fmt, args);
  va_end(args);
}
