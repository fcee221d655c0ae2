#pragma once

namespace plat {

// The C library's flag for SingleThreaded, read inline: the memory pools ask
// at every allocation.
extern const volatile char* const singleThreadedFlag;

// True while the process has never started a second thread. Only the one
// thread there is could start another, so while this holds no other thread
// runs, and a lock that only threads of this process take need not be taken.
inline bool SingleThreaded() { return *singleThreadedFlag != 0; }

}  // namespace plat
