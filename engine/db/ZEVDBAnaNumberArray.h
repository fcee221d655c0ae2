#pragma once
// NUMBERARRAY [const]... name '[' [size] ']' = '{' value ['|' value]... [',' ...] [','] '}' ';'
// makes a Number array record.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaNumberArray : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(const std::string& text, int32_t kind) override;
  bool WantsValue() const override { return state == 2 || state == 6 || state == 10; }

 private:
  std::vector<int32_t> values;
  uint32_t declaredSize = 0;
  uint32_t accumulator = 0;
};
