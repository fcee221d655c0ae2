#pragma once
// STRINGARRAY [const]... name '[' [size] ']' = '{' text [',' text]... [','] '}' ';' makes a
// String array record.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaStringArray : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(const std::string& text, int32_t kind) override;

 private:
  std::vector<std::string> values;
  uint32_t declaredSize = 0;
};
