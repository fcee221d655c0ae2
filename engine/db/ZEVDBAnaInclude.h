#pragma once
// INCLUDE name = text ';' parses another file at once under the name.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaInclude : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(std::string_view text, int32_t kind) override;
  size_t FeedRun(std::span<const ZEVToken> tokens) override;
  void Reset() override {
    ZEVDBAna::Reset();
    file.clear();
  }

 private:
  std::string file;
};
