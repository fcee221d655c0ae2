/*
 * Reads a name and a file name, then has the manager parse that file.
 */
#include "engine/db/ZEVDBAnaInclude.h"

#include "engine/db/ZEVDBMng.h"

void ZEVDBAnaInclude::Feed(std::string_view text, int32_t kind) {
  switch (state) {
    case 0:
      ReadName(text, kind);
      return;
    case 1:
      ReadEquals(text, 5);
      return;
    case 5:
      file = ReadWordValue(text, kind);
      return;
    default:
      ReadSemicolon(text);
      // Name() includes this statement's own name, so INCLUDE B inside "A" reads the file under
      // "A.B".
      mng.ParseFile(file, Name());
      state = kDone;
  }
}

size_t ZEVDBAnaInclude::FeedRun(std::span<const ZEVToken> tokens) { return FeedEach(*this, tokens); }
