#pragma once
// The facilities of one area or of every area, each area under a header,
// with the up and down buttons that set their build priority for the local
// god's side.
#include <cstdint>
#include <vector>

#include "game/screen/BaseWnd.h"

class FacWnd : public BaseWnd {
 public:
  static constexpr uint32_t kModel = 54;

  explicit FacWnd(Interface& screen);

  void Refresh() override;
  int OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) override;

  void SetWndIdList(const std::vector<int32_t>& ids) { IdList = ids; }

  // The areas whose facilities are listed, in order.
  std::vector<int32_t> IdList;
};
