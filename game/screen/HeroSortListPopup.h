#pragma once
// The list popup of the hero lists' sort keys: the fixed keys, then one
// row per skill in play (value 0x10000 + the skill's row).
#include "game/screen/ListPopup.h"

class Rule;

class HeroSortListPopup : public ListPopup {
 public:
  static constexpr uint32_t kSkillKey = 0x10000;

  explicit HeroSortListPopup(Rule& rule) : rule_(rule) {}

 protected:
  void AddRows() override;

 private:
  Rule& rule_;
};
