#pragma once
// INCLUDE name = text ';' parses another file at once under the name.
#include <cstdint>
#include <string>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaInclude : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(const std::string& text, int32_t kind) override;

 private:
  std::string file;
};
