/*
 * Adds a row to the open log, with the line's number as its user data, closes the row that drops
 * out of the kept range and scrolls to the end.
 */
#include "game/screen/MessageLog.h"

#include <limits>

#include "engine/ui/ZEVUIList.h"
#include "engine/ui/ZEVUIMng.h"
#include "engine/ui/ZEVUIText.h"

namespace MessageLog {

ZEVUIText* AddLine(uint32_t number, const std::string& text) {
  ZEVUIMng& ui = ZEVUIMng::GetInstance();
  auto* log = dynamic_cast<ZEVUIList*>(ui.FindUI(kModel));
  if (!log) return nullptr;
  if (number >= kKeptLines)
    for (ZEVUI* row : log->GetChildren())
      if (row->ID == kRowModel && row->UserData == number - kKeptLines && !row->Has(kUIClosed)) {
        ui.CloseUI(row);
        break;
      }
  auto* line = dynamic_cast<ZEVUIText*>(log->Instantiate(kRowModel, number));
  if (line) line->Text = text;
  log->ScrollPos = std::numeric_limits<int32_t>::max();
  log->Relayout();
  return line;
}

}  // namespace MessageLog
