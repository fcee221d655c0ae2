/*
 * Fills a SKILL row's handles with the records under its prefix; they are null until Bind runs.
 */
#include "game/rules/SkillRec.h"

#include "game/rules/BindRecord.h"

void SkillRec::Bind(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Color = BindRecord<ZEVDBRecordNumber>(prefix, "Color");
  VsMonster = BindRecord<ZEVDBRecordNumber>(prefix, "VsMonster");
}
