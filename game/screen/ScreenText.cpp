/*
 * Looks up resource texts and joins them into tips. The number checks sit in ScreenText, through
 * which the other lookups here pass.
 */
#include "game/screen/ScreenText.h"

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/graphics/ZEVRscMng.h"
#include "game/rules/AlignSide.h"
#include "game/rules/EffectScript.h"

const std::string& ScreenText(int64_t no) {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  ZEVRscMng& rsc = ZEVRscMng::GetInstance();
  if (no < 0 || no >= int64_t(rsc.GetTextCount())) return empty;
  return rsc.GetText(uint32_t(no));
}

const std::string& ChoiceText(int32_t first, int64_t value, int32_t count) {
  // With first 37 and count 3, value 2 gives text 39, while 3 or -1 gives text 43.
  return ScreenText(value >= 0 && value < count ? first + value : kTextNone);
}

const std::string& SideName(int32_t align) { return ScreenText(kTextSideNames + GetAlignSide(align)); }

const std::string& QuestKindName(int64_t kind) { return ChoiceText(kTextQuestKinds, kind, 3); }

void AddLine(std::string& tip, const std::string& line) {
  tip += '\n';
  tip += line;
}

void AddListLine(std::string& tip, const std::string& line) {
  if (!tip.empty()) tip += '\n';
  tip += line;
}

std::string NameValue(const std::string& name, int32_t value) { return StrFormat("%s：%d", name, value); }

void AddSeparator(std::string& tip, bool lineBreak) {
  tip += '\n';
  tip += ScreenText(kTextSeparator);
  if (lineBreak) tip += '\n';
}

bool ReadEffectArg(const ZEVDBRecordNumberArray& effect, int32_t command, int32_t& value) {
  try {
    // Building the EffectScript stands inside the try as well, so an exception from either step
    // ends as false.
    return GetEffectArg(EffectScript(effect.data(), effect.size()), value, command);
  } catch (const ZEVException&) {
    LogMalformedEffect(effect);
    return false;
  }
}

void LogMalformedEffect(const ZEVDBRecordNumberArray& effect) {
  ZEV_LOG(LOG_ERROR_M, "効果スクリプトが不正(rname=%s)", effect.FullName().c_str());
}
