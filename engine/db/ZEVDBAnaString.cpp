#include "engine/db/ZEVDBAnaString.h"

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordString.h"

void ZEVDBAnaString::Feed(const std::string& text, int32_t kind) {
  switch (state) {
    case 0:
      ReadNameOrConst(text, kind);
      return;
    case 1:
      ReadEquals(text, 5);
      return;
    case 5:
      value = ReadWordValue(text, kind);
      return;
    default:
      ReadSemicolon(text);
      mng.AddRecord(new ZEVDBRecordString(name, flags, value));
      state = kDone;
  }
}
