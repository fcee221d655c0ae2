#pragma once
// ENUM name = '{' member ['=' value...] [',' member...]... [','] '}' ';' defines its members
// under their full names, counting up.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaEnum : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(std::string_view text, int32_t kind) override;
  size_t FeedRun(std::span<const ZEVToken> tokens) override;
  bool WantsValue() const override { return state == 8; }
  void Reset() override {
    ZEVDBAna::Reset();
    member.clear();
    nextValue = 0;
  }

 private:
  std::string member;
  uint32_t nextValue = 0;

  void DefineMember();
};
