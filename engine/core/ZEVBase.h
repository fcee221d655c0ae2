#pragma once
#include <cstdint>

// Root of every engine and game class. The objects of all subclasses are
// counted together: the first one constructed starts the engine (the
// configuration file, the log, the timer resolution, the random seed, the
// log mask, the memory pools), the last one destroyed shuts it down. The
// game's application object, a global built first, is that first object.
class ZEVBase {
 public:
  ZEVBase();
  ZEVBase(const ZEVBase&);
  ZEVBase& operator=(const ZEVBase&) = default;
  virtual ~ZEVBase() = 0;

  static uint32_t InstanceCount();

 private:
  // Raises ZEVException, after undoing the steps it had done.
  static void Startup();
  static void Shutdown();
};
