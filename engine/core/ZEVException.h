#pragma once
#include <cstdint>

#include "engine/core/ExceptionCode.h"

// The engine's one exception type. Constructing it writes the message to the
// system log (level 3) with the raising site's file and line; the object
// carries the code, and the message for places where the log is not open.
struct ZEVException {
  int32_t code;
  char message[256];

  ZEVException(int32_t code, const char* file, int line, const char* fmt, ...) __attribute__((format(printf, 5, 6)));
};

// Formats must be literals; data goes in as a "%s" argument.
#define ZEV_THROW(code, ...) throw ZEVException((code), __FILE__, __LINE__, __VA_ARGS__)
