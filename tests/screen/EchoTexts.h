#pragma once
// Resource texts for the screen's text builders whose formats echo their
// arguments: every text that data/resource/texts.tsv marks as a format is
// "<n>" followed by slots "[%+d]", so each argument shows in brackets, a
// number with its sign ("[+5]") and a text as it is ("[T37]"); every other
// text is "T<n>". Checks compare results as written, with the slots of
// absent arguments dropped, and read back the kinds of argument each format
// was given.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/graphics/ZEVRscMng.h"

class EchoTexts {
 public:
  // Replaces the texts of "resourcedb" (made when there is none) and
  // builds a resource manager on them, which lives as long.
  EchoTexts();
  ~EchoTexts();

  // The text with the empty slots of absent arguments taken out.
  static std::string Clean(const std::string& text);
  // The kinds ("d" or "s" per argument, in order) given to each format
  // text found in the output, added to `kinds`.
  static void ReadKinds(const std::string& text, std::map<int32_t, std::set<std::string>>& kinds);
  // The conversions column of texts.tsv for its formats, x and X as d.
  static std::map<int32_t, std::string> Conversions();

 private:
  std::unique_ptr<ZEVRscMng> rsc_;
  bool ownsTree_ = false;
};
