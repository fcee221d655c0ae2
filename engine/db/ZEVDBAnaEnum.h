#pragma once
// ENUM name = '{' member ['=' value...] [',' member...]... [','] '}' ';' defines its members
// under their full names, counting up.
#include <cstdint>
#include <string>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaEnum : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(const std::string& text, int32_t kind) override;
  bool WantsValue() const override { return state == 8; }

 private:
  std::string member;
  uint32_t nextValue = 0;

  void DefineMember();
};
