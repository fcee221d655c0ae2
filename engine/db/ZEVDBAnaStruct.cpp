#include "engine/db/ZEVDBAnaStruct.h"

#include "engine/db/ZEVDBMng.h"

void ZEVDBAnaStruct::Feed(std::string_view text, int32_t kind) {
  switch (state) {
    case 0:
      ReadName(text, kind);
      return;
    case 1:
      ReadEquals(text, 5);
      return;
    case 5:
      if (text != "{") ZEV_ANA_FAIL("\"{\"が抜けている", text);
      state = 6;
      return;
    case 6:
      if (text != "}") ZEV_ANA_FAIL("\"}\"が抜けている", text);
      state = 11;
      return;
    default:
      ReadSemicolon(text);
      // The members made the directory on their way; an empty body makes it here.
      EnsureDirectory();
      state = kDone;
  }
}

size_t ZEVDBAnaStruct::FeedRun(std::span<const ZEVToken> tokens) { return FeedEach(*this, tokens); }
