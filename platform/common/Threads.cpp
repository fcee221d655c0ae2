#include "platform/common/Threads.h"

#include <sys/single_threaded.h>

namespace plat {

bool SingleThreaded() { return __libc_single_threaded != 0; }

}  // namespace plat
