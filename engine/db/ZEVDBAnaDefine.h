#pragma once
// DEFINE name = value ['|' value]... ';' defines a constant under its full and its bare name.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaDefine : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(std::string_view text, int32_t kind) override;
  size_t FeedRun(std::span<const ZEVToken> tokens) override;
  bool WantsValue() const override { return state == 5; }
  void Reset() override {
    ZEVDBAna::Reset();
    defineName.clear();
    value = 0;
  }

 private:
  std::string defineName;
  uint32_t value = 0;
};
