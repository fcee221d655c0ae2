/*
 * Loads the sound effects listed in the data base into numbered segments and plays them by number.
 * The constructor opens the backend before any segment loads, and the destructor frees the
 * segments before closing it. The file-level pointer current decides which object GetInstance
 * returns.
 */
#include "engine/sound/ZEVMusic.h"

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordDirectory.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordString.h"

namespace {
ZEVMusic* current = nullptr;
}  // namespace

ZEVMusic& ZEVMusic::GetInstance() {
  // The constructor sets current, so the static is built only while no other object is registered.
  if (!current) static ZEVMusic instance(plat::CreateAudio());
  return *current;
}

ZEVMusic::ZEVMusic(std::unique_ptr<plat::Audio> audio) : audio_(std::move(audio)) {
  ZEV_LOG(LOG_SYSTEM_H, "ミュージック初期化開始");
  if (audio_->Open() != 0) {
    ZEV_LOG(LOG_ERROR_M, "%s", audio_->LastError().c_str());
    ZEV_THROW(kExcCreateFailed, "InitAudioに失敗(err=%08X)", 0xFFFFFFFFu);
  }
  // Takes number 0 and is never loaded, so the listed sounds start at 1.
  AddSegment(new ZEVSegment(*audio_, 0, ""));
  LoadSounds();
  // Registered last: if loading throws, current still points to the earlier object. Nested objects
  // must be destroyed in reverse order, as the destructor restores previous_.
  previous_ = current;
  current = this;
  ZEV_LOG(LOG_SYSTEM_H, "ミュージック初期化完了");
}

ZEVMusic::~ZEVMusic() {
  if (current == this) current = previous_;
  // Each segment stops and frees its own sample, then the device closes.
  segments_.clear();
  audio_->Close();
}

void ZEVMusic::LoadSounds() {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  auto* sounds = db.FindRecordAs<ZEVDBRecordDirectory>(StrFormat("%s.%s", "resourcedb", "Sound"), false);
  if (sounds == nullptr) return;
  // An entry takes a number even when its Load value is 0, so the third entry is 3 whatever the
  // others hold.
  for (uint32_t child : *sounds) {
    ZEVDBRecord* entry = db.GetRecord(child, ZEV_DBREC_DIRECTORY, true);
    auto* load = db.FindRecordAs<ZEVDBRecordNumber>(StrFormat("%s.Load", entry->FullName()), true);
    auto* file = db.FindRecordAs<ZEVDBRecordString>(StrFormat("%s.FileName", entry->FullName()), true);
    AddSegment(new ZEVSegment(*audio_, load->value, *file));
  }
}

uint32_t ZEVMusic::AddSegment(ZEVSegment* segment) {
  segments_.emplace_back(segment);
  return static_cast<uint32_t>(segments_.size() - 1);
}

void ZEVMusic::Play(uint32_t number) {
  if (number >= segments_.size()) return;
  segments_[number]->Play();
}
