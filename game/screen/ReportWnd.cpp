#include "game/screen/ReportWnd.h"

#include "engine/ui/ZEVUI.h"
#include "game/screen/Interface.h"

namespace {

enum : uint32_t { kContainer = 377, kCloseButton = 379, kList = 382, kRowModel = 58, kRowButton = 383, kTitle = 384 };

}  // namespace

ReportWnd::ReportWnd(Interface& screen) : BaseWnd(screen, kModel) {}

void ReportWnd::Refresh() {
  ZEVUI* list = Child(Child(FindOpenUI(), kContainer), kList);
  if (!list) return;
  ClearRows(list, {kRowModel});
  for (size_t i = 0; i < screen_.Reports.size(); ++i) {
    ZEVUI* button = Child(AddRow(list, kRowModel), kRowButton);
    SetUserData(button, uint32_t(i));
    ZEVUI* title = Child(button, kTitle);
    SetText(title, screen_.Reports[i].title);
    ClearHit(title);
  }
  FinishRows(list);
}

int ReportWnd::OnUIEvent(ZEVUI* ui, int32_t code, int32_t, int32_t) {
  switch (code) {
    case kUIEvMouseEnter:
      return ui->ID == kCloseButton ? ShowTip(kTipClose) : 0;
    case kUIEvLClick:
      if (ui->ID == kCloseButton) {
        screen_.CloseTopWindow();
      } else if (ui->ID == kRowButton) {
        screen_.reportDtlWnd.EntryIndex = ui->UserData;
        screen_.OpenWindow(screen_.reportDtlWnd);
      } else {
        return 0;
      }
      PlaySound(kSoundClick);
      return 1;
    case kUIEvRClick:
      return OnRightClick();
    default:
      return 0;
  }
}
