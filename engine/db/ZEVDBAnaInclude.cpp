#include "engine/db/ZEVDBAnaInclude.h"

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVToken.h"

void ZEVDBAnaInclude::Feed(const std::string& text, int32_t kind) {
  switch (state) {
    case 0:
      ReadName(text, kind);
      return;
    case 1:
      ReadEquals(text, 5);
      return;
    case 5:
      if (kind != ZEV_TOKEN_WORD) ZEV_ANA_FAIL("不正な値を検出", text);
      file = text;
      state = 9;
      return;
    default:
      if (text != ";") ZEV_ANA_FAIL("\";\"が抜けている", text);
      mng.ParseFile(file, name);
      state = kDone;
  }
}
