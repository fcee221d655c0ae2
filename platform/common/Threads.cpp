#include "platform/common/Threads.h"

#include <sys/single_threaded.h>

namespace plat {

// The address is fixed at link time, so the pointer is set before any
// allocation of the program's start can ask.
const volatile char* const singleThreadedFlag = &__libc_single_threaded;

}  // namespace plat
