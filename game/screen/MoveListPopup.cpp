/*
 * Fills the popup with the candidate areas and marks the map through the screen's AreaFlags until
 * Close resets them.
 */
#include "game/screen/MoveListPopup.h"

#include "game/rules/InPlay.h"
#include "game/rules/Rule.h"
#include "game/screen/Interface.h"

namespace {
constexpr uint32_t kHighlight = 1;
constexpr uint32_t kDim = 2;
}  // namespace

void MoveListPopup::AddRows() {
  Rule& rule = screen_.GetRule();
  // Dims the whole map first; the loop below then overwrites the candidates that are in play.
  for (size_t a = 1; a < screen_.AreaFlags.size(); ++a) screen_.AreaFlags[a] = kDim;
  for (uint32_t id : AreaIds) {
    if (!InPlay(rule.areas, id)) continue;
    AddItem(*rule.areas[id].Name, uint32_t(rule.areas[id].ID->value));
    if (id < screen_.AreaFlags.size()) screen_.AreaFlags[id] = kHighlight;
  }
  screen_.UpdateMapColor();
}

void MoveListPopup::Close() {
  for (size_t a = 1; a < screen_.AreaFlags.size(); ++a) screen_.AreaFlags[a] = 0;
  screen_.UpdateMapColor();
  ListPopup::Close();
}
