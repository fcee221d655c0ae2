#pragma once
// STRINGARRAY [const]... name '[' [size] ']' = '{' text [',' text]... [','] '}' ';' makes a
// String array record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaStringArray : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(std::string_view text, int32_t kind) override;
  size_t FeedRun(std::span<const ZEVToken> tokens) override;
  void Reset() override {
    ZEVDBAna::Reset();
    values.clear();
    declaredSize = 0;
  }

 private:
  std::vector<std::string> values;
  uint32_t declaredSize = 0;
};
