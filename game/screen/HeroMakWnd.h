#pragma once
// Makes a new hero for the local god (mode 0: race, job, gender, quest kind,
// character nature and name) or changes an existing hero's job (mode 1),
// offering only the races and jobs the god's facilities allow. The name is
// resource text 145, which the name edit changes in place; a name the save
// files could not read back cannot be confirmed.
#include <cstdint>
#include <string>
#include <vector>

#include "game/screen/BaseWnd.h"
#include "game/screen/HeroChoicePopup.h"

class HeroMakWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 36;
  // What the choice list offers (kept in its Value).
  enum : uint32_t { kChooseRace = 0, kChooseJob = 1, kChooseGender = 2, kChooseQuest = 3, kChooseNature = 4 };

  explicit HeroMakWnd(Interface& screen);

  void Refresh() override;

  // Prepares the window before it opens: mode 0 a new hero (drawing its
  // gender, quest, nature and name), mode 1 the job change of the hero.
  void Setup(uint32_t mode, uint32_t heroId);
  // Setup, then opens the window on top of the stack.
  void OpenOn(uint32_t mode, uint32_t heroId);
  // Draws race, job, nature, gender, quest and name.
  void RandomChoice();

  // One draw among the IDs, each as likely; none (and 0) for no IDs.
  static uint32_t PickEvenly(const std::vector<uint32_t>& ids);
  // One draw: a name of the list for the gender (1 female); empty for an
  // empty list.
  static std::string DrawName(int32_t gender);
  // The name being typed (resource text 145).
  static std::string& Name();

  uint32_t Mode = 0;
  uint32_t HeroId = 0;
  int32_t Race = 0;
  int32_t Job = 0;
  int32_t Gender = 0;
  int32_t Quest = 0;
  int32_t Nature = 0;
  // The list for all five choices; its Value is the kind shown.
  HeroChoicePopup ChoicePopup;

 private:
  // Runs draws that only fill this window. In a network game once the local
  // plan is committed the turn's resolution draws next, the same on both
  // machines, so these are then taken aside: the generator is put back.
  template <class Draws>
  void DrawForWindow(Draws draws);
  bool CanConfirm() const;
  void OpenChoice(const ZEVUI* button, uint32_t kind);
  void AddChoiceRows(ListPopup& popup);
  void AddRaceRows(ListPopup& popup);
  void AddJobRows(ListPopup& popup);
  void TakeChoice(uint32_t value);
  void Confirm();
  int OnHover(const ZEVUI* ui) override;
  int OnClick(ZEVUI* ui) override;
};
