/*
 * Fills a block and, in AddressSanitizer builds, then bars access to it.
 */
#include "platform/common/MemoryPoison.h"

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define TARVO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVO_ASAN 1
#endif
#endif

#ifdef TARVO_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace plat {

void PoisonMemory(void* block, size_t size) {
  std::memset(block, kPoisonByte, size);
#ifdef TARVO_ASAN
  // Poisoning comes after the fill, which would otherwise be reported itself.
  ASAN_POISON_MEMORY_REGION(block, size);
#endif
}

bool SanitizerWatchesMemory() {
#ifdef TARVO_ASAN
  return true;
#else
  return false;
#endif
}

}  // namespace plat
