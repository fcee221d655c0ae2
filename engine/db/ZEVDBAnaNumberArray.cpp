#include "engine/db/ZEVDBAnaNumberArray.h"

#include <utility>

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVToken.h"

void ZEVDBAnaNumberArray::Feed(const std::string& text, int32_t kind) {
  switch (state) {
    case 6:
      ReadNumberPart(text, kind, accumulator);
      return;
    case 9:
      if (ReadBar(text, 6)) return;
      if (text != "," && text != "}") ZEV_ANA_FAIL("\",\" または \"}\" または \"|\" が抜けている", text);
      values.push_back(static_cast<int32_t>(accumulator));
      state = text == "," ? 10 : 11;
      return;
    case 10:
      if (kind == ZEV_TOKEN_NUMBER) {
        accumulator = ToNumber(text);
        state = 9;
      } else if (text == "}") {
        state = 11;
      } else {
        ZEV_ANA_FAIL("不正な値 または \"}\" が抜けている", text);
      }
      return;
    case 11:
      ReadArrayEnd(text, declaredSize, values.size());
      mng.AddRecord(new ZEVDBRecordNumberArray(name, flags, std::move(values)));
      state = kDone;
      return;
    default:
      ReadArrayHead(text, kind, declaredSize);
  }
}
