#pragma once
#include "engine/ui/ZEVUIDesignButton.h"

// An edit box looks like a button that shows only the hover overlay.
class ZEVUIDesignEdit : public ZEVUIDesignButton {
 public:
  ZEVUIDesignEdit(uint32_t id, const std::string& record) : ZEVUIDesignButton(id, record) {
    PressedColors = UIColorSet::None();
    InactiveColors = UIColorSet::None();
  }
};
