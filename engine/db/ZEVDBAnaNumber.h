#pragma once
// NUMBER [const]... name = value ['|' value]... ';' makes a Number record.
#include <cstdint>
#include <string>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaNumber : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(const std::string& text, int32_t kind) override;
  bool WantsValue() const override { return state == 5; }

 private:
  uint32_t value = 0;
};
