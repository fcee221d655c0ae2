#pragma once
// One hero in detail: race, job, values, bonuses, party, natures and skills,
// with previous and next through the opener's list, and the job change, a
// miracle on the hero and its retirement after a question.
#include <cstdint>
#include <vector>

#include "game/screen/BaseWnd.h"
#include "game/screen/YesnoPopup.h"

struct HeroData;

class HeroDtlWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 37;

  explicit HeroDtlWnd(Interface& screen);

  void Refresh() override;
  // Opens the window on top of the stack for the hero, browsing the list.
  void OpenOn(const std::vector<uint32_t>& browseList, uint32_t heroId);

  // The shown hero.
  uint32_t HeroId = 0;
  std::vector<uint32_t> BrowseList;
  // The retirement question.
  YesnoPopup QuestionPopup;

 private:
  void FillValues(ZEVUI* box, const HeroData& hero);
  void FillNatures(ZEVUI* list, const HeroData& hero);
  void FillSkills(ZEVUI* list, const HeroData& hero);
  int OnHover(const ZEVUI* ui) override;
  int OnClick(ZEVUI* ui) override;
  void Retire();
};
