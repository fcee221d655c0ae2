/*
 * Keeps no state of its own: the UI manager is asked whether the input is open, and the typed line
 * lives in the resource text, so opening, closing and the key handler share both.
 */
#include "game/screen/ChatInput.h"

#include "engine/graphics/ZEVRscMng.h"
#include "engine/ui/ZEVUIEdit.h"
#include "engine/ui/ZEVUIMng.h"
#include "game/screen/ScreenGeometry.h"
#include "platform/common/WindowMessages.h"

namespace ChatInput {

namespace {
constexpr uint32_t kMessageLog = 21;
}  // namespace

void Open() {
  ZEVUIMng& ui = ZEVUIMng::GetInstance();
  ZEVUI* chat = ui.FindUI(kModel);
  if (!chat) chat = ui.OpenUI(kModel);
  if (const ZEVUI* log = ui.FindUI(kMessageLog)) chat->MoveTo(ClientWidth() - chat->Width(), log->top - chat->Height());
  if (auto* field = dynamic_cast<ZEVUIEdit*>(chat->FindChild(kField))) {
    field->MaxLength = kMaxBytes;
    ui.SetFocus(field);
  }
}

void Close() {
  ZEVUIMng& ui = ZEVUIMng::GetInstance();
  if (ZEVUI* chat = ui.FindUI(kModel)) ui.CloseUI(chat);
  Text().clear();
}

bool IsOpen() { return ZEVUIMng::GetInstance().FindUI(kModel) != nullptr; }

std::string& Text() { return ZEVRscMng::GetInstance().GetText(kTextNo); }

void OnKey(uintptr_t key, const std::function<void(const std::string&)>& send) {
  if (key == plat::kKeyTab) {
    if (IsOpen())
      Close();
    else
      Open();
  } else if (key == plat::kKeyReturn && IsOpen() && !Text().empty()) {
    // The string handed over is the resource text itself, which Close empties, so sending has to
    // come first.
    send(Text());
    Close();
  }
}

}  // namespace ChatInput
