#pragma once
// STRING [const]... name = text ';' makes a String record.
#include <cstdint>
#include <string>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaString : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(const std::string& text, int32_t kind) override;

 private:
  std::string value;
};
