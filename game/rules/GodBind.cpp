#include "game/rules/GodBind.h"

#include "game/rules/BindRecord.h"

void GodBind::Attach(const std::string& prefix) {
  ReliPt = BindRecord<ZEVDBRecordNumber>(prefix, "ReliPt");
  Level = BindRecord<ZEVDBRecordNumber>(prefix, "Level");
  PartyPt = BindRecord<ZEVDBRecordNumber>(prefix, "PartyPt");
}

void GodBind::Detach() { ReleaseRecords({ReliPt, Level, PartyPt}); }

void GodBind::Create(const std::string& prefix) { CreateNumbers(prefix, {"ReliPt", "Level", "PartyPt"}); }
