#pragma once
// Makes a new hero for the local god (mode 0: race, job, gender, quest kind,
// character nature and name) or changes an existing hero's job (mode 1),
// offering only the races and jobs the god's facilities allow. The name is
// resource text 145, which the name edit changes in place.
#include <cstdint>

#include "game/screen/BaseWnd.h"

class HeroMakWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 36;

  explicit HeroMakWnd(Interface& screen);

  void Refresh() override;
  int OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) override;

  // Prepares the window before it opens: mode 0 a new hero (drawing its
  // gender, quest, nature and name), mode 1 the job change of the hero.
  void Setup(uint32_t mode, uint32_t heroId);
  // Draws race, job, nature, gender, quest and name.
  void RandomChoice();

  uint32_t Mode = 0;
  uint32_t HeroId = 0;
  int32_t Race = 0;
  int32_t Job = 0;
  int32_t Gender = 0;
  int32_t Quest = 0;
  int32_t Nature = 0;
};
