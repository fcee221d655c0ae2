/*
 * Holds what one number array statement has gathered between tokens: the finished values, the
 * declared size and the value still open.
 */
#pragma once
// NUMBERARRAY [const]... name '[' [size] ']' = '{' value ['|' value]... [',' ...] [','] '}' ';'
// makes a Number array record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaNumberArray : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(std::string_view text, int32_t kind) override;
  size_t FeedRun(std::span<const ZEVToken> tokens) override;
  bool WantsValue() const override { return state == 2 || state == 6 || state == 10; }
  void Reset() override {
    ZEVDBAna::Reset();
    // Registering moved the vector out, so clearing it gives the next statement a known empty
    // list.
    values.clear();
    declaredSize = 0;
    accumulator = 0;
  }

 private:
  std::vector<int32_t> values;
  uint32_t declaredSize = 0;
  uint32_t accumulator = 0;
};
