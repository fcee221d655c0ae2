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

namespace {

std::atomic<uint32_t> instanceCount{0};

// The start-up steps that were done, so a failed start-up undoes only those.
struct StartupSteps {
  bool log = false;
  bool timer = false;
  bool pools = false;
};
StartupSteps done;

}  // namespace

ZEVBase::ZEVBase() {
  if (instanceCount.fetch_add(1) != 0) return;
  try {
    Startup();
  } catch (const ZEVException&) {
    if (instanceCount.fetch_sub(1) == 1) Shutdown();
    throw;
  }
}

ZEVBase::ZEVBase(const ZEVBase&) : ZEVBase() {}

ZEVBase::~ZEVBase() {
  if (instanceCount.fetch_sub(1) == 1) Shutdown();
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
