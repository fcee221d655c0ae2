/*
 * Declares the analyser that keeps a number's parts between calls of Feed.
 */
#pragma once
// NUMBER [const]... name = value ['|' value]... ';' makes a Number record.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/db/ZEVDBAna.h"

class ZEVDBAnaNumber : public ZEVDBAna {
 public:
  using ZEVDBAna::ZEVDBAna;
  void Feed(std::string_view text, int32_t kind) override;
  size_t FeedRun(std::span<const ZEVToken> tokens) override;
  bool WantsValue() const override { return state == 5; }
  void Reset() override {
    ZEVDBAna::Reset();
    // A value left from the last statement would be ORed into the next one.
    value = 0;
  }

 private:
  uint32_t value = 0;
};
