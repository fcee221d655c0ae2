/*
 * Offers thirteen fixed sort keys, then one for each skill in play, as rows of text and value.
 */
#include "game/screen/HeroSortListPopup.h"

#include "game/rules/Rule.h"
#include "game/screen/ScreenText.h"

namespace {
constexpr int32_t kTextSkillKey = 191;
}  // namespace

void HeroSortListPopup::AddRows() {
  AddTextRows({{48, 0},
               {49, 1},
               {52, 3},
               {29, 2},
               {51, 4},
               {37, 5},
               {38, 6},
               {39, 7},
               {53, 8},
               {54, 9},
               {55, 10},
               {56, 11},
               {57, 12}});
  // Starts at 1, leaving out row 0. Skill 5 gets 0x10005, clear of the fixed values 0 to 12.
  for (uint32_t k = 1; k < rule_.skills.size(); ++k)
    if (rule_.skills[k].InPlay()) AddItem(FormatText(kTextSkillKey, *rule_.skills[k].Name), kSkillKey + k);
}
