#pragma once
#include <vector>

#include "engine/ui/ZEVUIFrame.h"

class ZEVUIDesignList;

// A framed, vertically scrolling list whose rows are widget trees. Child 0
// is the scroll bar (up button, thumb, down button, track); every later
// child is a row, in display order. After rows change the owner calls
// Relayout, which shows the rows that fit from the scroll position on.
// While all rows fit, the scroll bar is disabled and shows no thumb; the
// list checks that every frame, since owners add and close rows without
// laying it out again.
class ZEVUIList : public ZEVUIFrame {
 public:
  static constexpr uint32_t kSBarContainerID = 0x80000000;
  static constexpr uint32_t kSBarUpID = 0x80000001;
  static constexpr uint32_t kSBarThumbID = 0x80000002;
  static constexpr uint32_t kSBarDownID = 0x80000003;
  static constexpr uint32_t kSBarTrackID = 0x80000004;

  ZEVUIList(const ZEVRect& rect, uint32_t id, uint32_t designNo, uint32_t gLayerNo);

  void Update() override;
  void OnWheelUp() override;
  void OnWheelDown() override;
  ZEVUI* Clone(ZEVUI* newParent) const override;
  void OnAddChild(ZEVUI* child) override;
  // Builds the scroll bar.
  void OnInstance() override;
  void OnResize() override;
  void OnChildEvent(ZEVUI* source, int32_t code, int32_t p1, int32_t p2) override;

  void Relayout();
  // The smallest position from which the remaining rows fit.
  int32_t GetLastPos() const;

  // Index of the first row shown, counting open rows from 0.
  int32_t ScrollPos = 0;
  // Rows moved per wheel notch or button click.
  int32_t ScrollStep = 1;

 private:
  ZEVUIDesignList& ListDesign() const;
  int32_t ViewHeight() const;
  std::vector<ZEVUI*> Rows() const;
  // The last row that is not closed, or null.
  ZEVUI* LastRow() const;
  ZEVUI* ScrollBar() const;
  ZEVUI* ScrollBarPart(uint32_t id) const;
  bool IsOwnScrollBarPart(const ZEVUI* widget) const;
  bool AllRowsFit() const;
  void ShowIfUnclipped(ZEVUI* row);
  void PlaceThumb();
  void EnableScrollBar(bool on);
  void SetPosFromPointer();
};
