/*
 * Lists the titles of the screen's Reports, one button per row. Each button carries its index in
 * Reports, which a click passes to the detail window, so the rows must be refreshed whenever
 * Reports changes.
 */
#include "game/screen/ReportWnd.h"

#include "engine/ui/ZEVUI.h"
#include "game/screen/Interface.h"

namespace {

enum : uint32_t { kContainer = 377, kCloseButton = 379, kList = 382, kRowModel = 58, kRowButton = 383, kTitle = 384 };

}  // namespace

ReportWnd::ReportWnd(Interface& screen) : BaseWnd(screen, kModel, {.close = kCloseButton}) {}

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

int ReportWnd::OnClick(ZEVUI* ui) {
  if (ui->ID != kRowButton) return 0;
  // Set before the window is opened, so that a Refresh on opening already finds the chosen entry.
  screen_.reportDtlWnd.EntryIndex = ui->UserData;
  screen_.OpenWindow(screen_.reportDtlWnd);
  PlaySound(kSoundClick);
  return 1;
}
