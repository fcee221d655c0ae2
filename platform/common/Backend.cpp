#include "platform/common/Backend.h"

#include <cstdlib>
#include <cstring>

namespace plat {

bool IsHeadless() {
  const char* v = std::getenv("TARVO_HEADLESS");
  return v && *v && std::strcmp(v, "0") != 0;
}

}  // namespace plat
