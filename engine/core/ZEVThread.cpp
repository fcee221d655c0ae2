/*
 * Holds a new thread at a gate until Resume or the destructor opens it. `gateLock_` guards
 * `resumed_` and `cancelled_`, and whichever is set first wins. Entry then either calls Run or
 * returns without it.
 */
#include "engine/core/ZEVThread.h"

#include <system_error>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"

ZEVThread::ZEVThread() {
  try {
    // Entry may start before this constructor returns; `thread_` is declared last, so the lock,
    // gate and flags already exist.
    thread_ = std::thread(&ZEVThread::Entry, this);
  } catch (const std::system_error& e) {
    ZEV_THROW(kExcCreateFailed, "CreateThreadに失敗(err=%08X)", unsigned(e.code().value()));
  }
}

ZEVThread::~ZEVThread() {
  {
    std::lock_guard<std::mutex> hold(gateLock_);
    if (!resumed_) cancelled_ = true;
  }
  gate_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ZEVThread::Resume() {
  {
    std::lock_guard<std::mutex> hold(gateLock_);
    if (cancelled_) return;
    resumed_ = true;
  }
  gate_.notify_all();
}

void ZEVThread::Wait() {
  {
    std::lock_guard<std::mutex> hold(gateLock_);
    // A join here would hang for as long as the gate stays shut.
    if (!resumed_) return;
  }
  if (thread_.joinable()) thread_.join();
}

void ZEVThread::Entry() {
  {
    std::unique_lock<std::mutex> hold(gateLock_);
    gate_.wait(hold, [this] { return resumed_ || cancelled_; });
    if (cancelled_) return;
  }
  // An exception leaving the function of a std::thread would end the program.
  try {
    Run();
  } catch (const ZEVException&) {
    // Already logged where it was raised.
  } catch (const std::exception& e) {
    ZEV_LOG(LOG_ERROR_H, "スレッドで例外が発生(%s)", e.what());
  } catch (...) {
    ZEV_LOG(LOG_ERROR_H, "スレッドで例外が発生");
  }
}
