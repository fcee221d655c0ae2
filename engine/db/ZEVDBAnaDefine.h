#pragma once
// DEFINE name = value ['|' value]... ';' defines a constant under its full and its bare name.
#include <cstdint>
#include <string>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaDefine : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(const std::string& text, int32_t kind) override;
  bool WantsValue() const override { return state == 5; }

 private:
  std::string defineName;
  uint32_t value = 0;
};
