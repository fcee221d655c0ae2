#include "game/screen/SysMenuWnd.h"

#include "engine/graphics/ZEVRscMng.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIEdit.h"
#include "game/app/GameSession.h"
#include "game/app/SaveFiles.h"
#include "game/screen/Interface.h"
#include "game/screen/ScreenText.h"
#include "platform/common/EventQueue.h"
#include "platform/common/WindowMessages.h"

namespace {

enum : uint32_t { kContainer = 407, kCloseButton = 409, kNameEdit = 412, kSave = 413, kTitle = 414, kQuit = 415 };

enum : int32_t {
  kTextSaveName = 144,
  kFmtSaved = 134,
  kTextAskTitle = 233,
  kTextAskQuit = 234,
  kFmtSaveFailed = 391,
};

// A longer name is refused anyway; the box stops there.
constexpr uint32_t kNameMaxBytes = 64;

std::string& SaveName() { return ZEVRscMng::GetInstance().GetText(kTextSaveName); }

}  // namespace

SysMenuWnd::SysMenuWnd(Interface& screen) : BaseWnd(screen, kModel, {.close = kCloseButton, .nameEdit = kNameEdit}) {}

void SysMenuWnd::Refresh() {
  ZEVUI* box = Child(FindOpenUI(), kContainer);
  if (!box) return;
  if (auto* edit = dynamic_cast<ZEVUIEdit*>(FindDeep(FindOpenUI(), kNameEdit))) edit->MaxLength = kNameMaxBytes;
  // The name may neither leave the save folder nor change the extension.
  SetDisabled(Child(box, kSave), !IsSaveNameValid(SaveName()));
}

void SysMenuWnd::Save() {
  const std::string path = "\"SAVE\\save_" + SaveName() + ".zdb\"";
  if (CopyContinueToSave(SaveName())) {
    screen_.ShowNotice(FormatText(kFmtSaved, path));
    SaveName().clear();
  } else {
    // The name stays, so the player can try again.
    screen_.ShowNotice(FormatText(kFmtSaveFailed, path));
  }
  Refresh();
}

void SysMenuWnd::Ask(const ZEVUI* button, uint32_t question) {
  OpenPopupBeside(button, QuestionPopup);
  QuestionPopup.SetText(ScreenText(question == kAskTitle ? kTextAskTitle : kTextAskQuit));
  Question = question;
}

// Both leave after this event: the game scene at its next update (the
// application then starts the title), the program by the window's close.
void SysMenuWnd::Answer() {
  screen_.CloseTopWindow();
  if (Question == kAskTitle)
    screen_.Session().RequestLeave();
  else
    plat::EventQueue::Post(plat::kMsgClose, 0, 0);
}

int SysMenuWnd::OnClick(ZEVUI* ui) {
  switch (ui->ID) {
    case kSave:
      Save();
      break;
    case kTitle:
      Ask(ui, kAskTitle);
      break;
    case kQuit:
      Ask(ui, kAskQuit);
      break;
    default:
      return OnAnswer(ui, QuestionPopup, [this] { Answer(); });
  }
  PlaySound(kSoundClick);
  return 1;
}
