#include "engine/db/ZEVDBAnaString.h"

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVToken.h"

void ZEVDBAnaString::Feed(const std::string& text, int32_t kind) {
  switch (state) {
    case 0:
      ReadNameOrConst(text, kind);
      return;
    case 1:
      ReadEquals(text, 5);
      return;
    case 5:
      if (kind != ZEV_TOKEN_WORD) ZEV_ANA_FAIL("不正な値を検出", text);
      value = text;
      state = 9;
      return;
    default:
      if (text != ";") ZEV_ANA_FAIL("\";\"が抜けている", text);
      mng.AddRecord(new ZEVDBRecordString(name, flags, value));
      state = kDone;
  }
}
