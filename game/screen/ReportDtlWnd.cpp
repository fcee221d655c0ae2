/*
 * Shows one entry of the screen's Reports, chosen by EntryIndex. Refresh rebuilds the title and
 * rows from that entry, while the previous and next buttons only move the index and then call
 * Refresh.
 */
#include "game/screen/ReportDtlWnd.h"

#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIText.h"
#include "game/screen/Interface.h"

namespace {

enum : uint32_t {
  kContainer = 385,
  kTitleGroup = 386,
  kPrevious = 387,
  kNext = 388,
  kCloseButton = 389,
  kTitle = 390,
  kList = 392,
  kRowModel = 60,
  kLine = 393,
};

}  // namespace

ReportDtlWnd::ReportDtlWnd(Interface& screen)
    : BaseWnd(screen, kModel, {.close = kCloseButton, .previous = kPrevious, .next = kNext}) {}

void ReportDtlWnd::Refresh() {
  // EntryIndex can lie out of range, as after PrevEntry on an empty list, so it is checked before
  // Reports is indexed.
  if (EntryIndex >= screen_.Reports.size()) return;
  const ReportEntry& entry = screen_.Reports[EntryIndex];
  ZEVUI* box = Child(FindOpenUI(), kContainer);
  if (!box) return;
  SetText(Child(Child(box, kTitleGroup), kTitle), entry.title);
  ZEVUI* list = Child(box, kList);
  ClearRows(list, {kRowModel});
  for (const ReportLine& line : entry.lines) {
    ZEVUI* row = AddRow(list, kRowModel);
    ClearHit(row);
    ZEVUI* text = Child(row, kLine);
    SetText(text, line.text);
    // A line of colour 0 keeps the row model's colour.
    if (auto* shown = dynamic_cast<ZEVUIText*>(text); shown && line.color != 0) shown->Color = line.color;
    ClearHit(text);
  }
  FinishRows(list);
}

void ReportDtlWnd::NextEntry() {
  const auto n = uint32_t(screen_.Reports.size());
  // With 5 entries, index 4 or a larger one goes to 0. With none, the index just counts on and
  // Refresh returns early.
  EntryIndex = n >= 1 && EntryIndex >= n - 1 ? 0 : EntryIndex + 1;
  Refresh();
}

void ReportDtlWnd::PrevEntry() {
  const auto n = uint32_t(screen_.Reports.size());
  // With 5 entries, 0 goes to 4. With none, n - 1 wraps to 4294967295, which the range check in
  // Refresh turns away.
  EntryIndex = EntryIndex == 0 ? n - 1 : EntryIndex - 1;
  Refresh();
}

int ReportDtlWnd::OnClick(ZEVUI* ui) {
  if (ui->ID == kPrevious)
    PrevEntry();
  else if (ui->ID == kNext)
    NextEntry();
  else
    return 0;
  PlaySound(kSoundClick);
  return 1;
}
