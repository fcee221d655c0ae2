/*
 * Keeps the text of one string statement from its value token until the semicolon.
 */
#pragma once
// STRING [const]... name = text ';' makes a String record.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaString : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(std::string_view text, int32_t kind) override;
  size_t FeedRun(std::span<const ZEVToken> tokens) override;
  void Reset() override {
    ZEVDBAna::Reset();
    // A moved-from string has unspecified content, hence the clear.
    value.clear();
  }

 private:
  std::string value;
};
