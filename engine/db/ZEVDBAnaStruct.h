#pragma once
// STRUCT name = '{' statements '}' ';' makes a directory; its body holds nested statements.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaStruct : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(std::string_view text, int32_t kind) override;
  size_t FeedRun(std::span<const ZEVToken> tokens) override;
  bool AcceptsKeyword() const override { return state == 6; }
};
