#pragma once

namespace plat {

// True while the process has never started a second thread. Only the one
// thread there is could start another, so while this holds no other thread
// runs, and a lock that only threads of this process take need not be taken.
bool SingleThreaded();

}  // namespace plat
