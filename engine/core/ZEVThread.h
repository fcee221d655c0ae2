#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/core/ZEVBase.h"

// A worker thread, created suspended: it waits at a start gate until its
// owner calls Resume, so the derived class is complete before Run starts.
// Every exception of Run is caught (and logged) inside the thread. The
// owner stops the work before destroying the object; the destructor then
// joins, and a thread never resumed is let go without running Run.
class ZEVThread : public ZEVBase {
 public:
  // Raises -1 "CreateThreadに失敗(err=%08X)" when no thread can be made.
  ZEVThread();
  ~ZEVThread() override;
  ZEVThread(const ZEVThread&) = delete;
  ZEVThread& operator=(const ZEVThread&) = delete;

  void Resume();
  // Waits until Run has returned (at once for a thread never resumed).
  void Wait();

 protected:
  virtual void Run() = 0;

 private:
  void Entry();

  std::mutex gateLock_;
  std::condition_variable gate_;
  bool resumed_ = false;
  bool cancelled_ = false;
  std::thread thread_;
};
