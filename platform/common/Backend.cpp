/*
 * Reads the environment anew on each call to choose headless mode and its frame limit.
 */
#include "platform/common/Backend.h"

#include <cstdlib>
#include <cstring>

namespace plat {

bool IsHeadless() {
  const char* v = std::getenv("TARVO_HEADLESS");
  return v && *v && std::strcmp(v, "0") != 0;
}

uint32_t HeadlessFrameLimit() {
  if (!IsHeadless()) return 0;
  const char* v = std::getenv("TARVO_HEADLESS_FRAMES");
  if (!v || !*v) return 0;
  char* end = nullptr;
  unsigned long n = std::strtoul(v, &end, 10);
  // Trailing characters or a number beyond 32 bits give 0, so "12x" sets no limit.
  return *end == '\0' && n <= 0xFFFFFFFFul ? uint32_t(n) : 0;
}

}  // namespace plat
