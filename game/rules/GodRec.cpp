#include "game/rules/GodRec.h"

#include "game/rules/BindRecord.h"

void GodRec::Bind(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Color = BindRecord<ZEVDBRecordNumber>(prefix, "Color");
  Align = BindRecord<ZEVDBRecordNumber>(prefix, "Align");
  Holy = BindRecord<ZEVDBRecordNumber>(prefix, "Holy");
}

void GodRec::BindScenario(const std::string& prefix) {
  ReliPt = BindRecord<ZEVDBRecordNumber>(prefix, "ReliPt");
  Level = BindRecord<ZEVDBRecordNumber>(prefix, "Level");
  PartyPt = BindRecord<ZEVDBRecordNumber>(prefix, "PartyPt");
}
