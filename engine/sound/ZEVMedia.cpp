/*
 * Wraps the platform's music backend: the constructor opens it and hooks up the notification,
 * RenderFile loads a track and Play starts it. Backend failures are logged with the backend's own
 * text where it is asked for, then raised as exceptions with one fixed code.
 */
#include "engine/sound/ZEVMedia.h"

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "platform/common/EventQueue.h"
#include "platform/common/Files.h"

namespace {
constexpr unsigned kFailed = 0x80004005u;
}

// If the constructor throws, the static stays unbuilt and the next call tries again.
ZEVMedia& ZEVMedia::GetInstance() {
  static ZEVMedia instance(plat::CreateMusic());
  return instance;
}

ZEVMedia::ZEVMedia(std::unique_ptr<plat::Music> music) : music_(std::move(music)) {
  ZEV_LOG(LOG_SYSTEM_H, "メディア初期化開始");
  if (music_->Open() != 0) {
    ZEV_LOG(LOG_ERROR_M, "%s", music_->LastError().c_str());
    ZEV_THROW(kExcCreateFailed, "CoCreateInstanceに失敗(err=%08X)", kFailed);
  }
  // Runs on the audio thread: posting is all it may do.
  music_->SetNotify([] { plat::EventQueue::Post(kMsgMediaNotify, 0, 0); });
  ZEV_LOG(LOG_SYSTEM_H, "メディア初期化完了");
}

ZEVMedia::~ZEVMedia() { music_->Close(); }

void ZEVMedia::RenderFile(const std::string& fileName) {
  if (music_->Load(plat::HostPath(fileName)) != 0) {
    ZEV_LOG(LOG_ERROR_M, "%s", music_->LastError().c_str());
    ZEV_THROW(kExcDeviceFailed, "RenderFileに失敗(err=%08X)", kFailed);
  }
}

void ZEVMedia::Play() {
  double seconds = 0;
  // The length itself is not used; a failed query stops the call before playback starts.
  if (music_->Duration(&seconds) != 0) ZEV_THROW(kExcDeviceFailed, "GetDurationに失敗(err=%08X)", kFailed);
  if (music_->Play() != 0) {
    ZEV_LOG(LOG_ERROR_M, "%s", music_->LastError().c_str());
    ZEV_THROW(kExcDeviceFailed, "Runに失敗(err=%08X)", kFailed);
  }
}

void ZEVMedia::Clear() { music_->Clear(); }
