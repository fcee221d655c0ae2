#pragma once
// The miracles the local god may use on one area, party or hero, and their
// use.
#include <cstdint>

#include "game/screen/BaseWnd.h"

class MiracleWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 61;

  // What the miracles are used on.
  enum : uint32_t { kTargetArea = 0, kTargetParty = 1, kTargetHero = 2 };

  explicit MiracleWnd(Interface& screen);

  void Refresh() override;
  // Opens the window on top of the stack for the target.
  void OpenOn(uint32_t targetKind, uint32_t targetId);

  uint32_t TargetKind = kTargetArea;
  // The area index, party ID or hero ID.
  uint32_t TargetId = 0;

 private:
  int OnHover(const ZEVUI* ui) override;
  int OnClick(ZEVUI* ui) override;
  // Whether the target still stands (a party or hero may have gone).
  bool TargetExists() const;
  // Whether the miracle was used on the target this turn.
  bool UsedOnTarget(int32_t miracle) const;
  void Use(int32_t miracle);
};
