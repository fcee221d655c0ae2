#include "engine/core/ZEVBase.h"

#include <atomic>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVMemMng.h"
#include "engine/core/ZEVRandom.h"
#include "engine/core/ZEVSysConfig.h"
#include "platform/common/Clock.h"
#include "platform/common/Files.h"
#include "platform/common/MessageBox.h"
#include "platform/common/Threads.h"

namespace {

std::atomic<uint32_t> instanceCount{0};

// Moves the count by one and returns it as it was. Every engine object
// steps it, so while the process has never started a second thread it is
// stepped without a locked instruction, as the memory pools' lock is skipped:
// no other thread can then touch it, and one started later sees it through
// its own start.
uint32_t StepCount(bool up) {
  if (plat::SingleThreaded()) {
    const uint32_t was = instanceCount.load(std::memory_order_relaxed);
    instanceCount.store(up ? was + 1 : was - 1, std::memory_order_relaxed);
    return was;
  }
  return up ? instanceCount.fetch_add(1) : instanceCount.fetch_sub(1);
}

// The start-up steps that were done, so a failed start-up undoes only those.
struct StartupSteps {
  bool log = false;
  bool timer = false;
  bool pools = false;
};
StartupSteps done;

}  // namespace

ZEVBase::ZEVBase() {
  if (StepCount(true) != 0) return;
  try {
    Startup();
  } catch (const ZEVException&) {
    if (StepCount(false) == 1) Shutdown();
    throw;
  }
}

ZEVBase::ZEVBase(const ZEVBase&) : ZEVBase() {}

ZEVBase::~ZEVBase() {
  if (StepCount(false) == 1) Shutdown();
}

uint32_t ZEVBase::InstanceCount() { return instanceCount.load(); }

void ZEVBase::Startup() {
  ZEVSysConfig::Load();
  // Files relative to the root folder (log, data bases) and to the current
  // folder (cache, saves, textures) must land in one place.
  plat::ChangeDir(RootDirectory);
  if (SysConfig.startPrompt != 0) plat::MessageBox("プログラムを開始します", "確認");
  OpenSysLog();
  done.log = true;
  if (!plat::TimerBegin()) ZEV_THROW(kExcCreateFailed, "タイマー分解能の設定に失敗");
  done.timer = true;
  ZEVRandom::Seed(plat::MsClock());
  SetLogMask(SysConfig.LogMask());
  ZEVSysConfig::Log();
  ZEVMemMng::Init();
  done.pools = true;
}

void ZEVBase::Shutdown() {
  if (done.pools) ZEVMemMng::Shutdown();
  if (done.timer) plat::TimerEnd();
  if (done.log) CloseSysLog();
  SetLogMask(0xFFFFFFFFu);
  done = StartupSteps{};
}
