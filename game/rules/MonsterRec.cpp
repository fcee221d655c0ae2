/*
 * Points the nine members of a monster row at the records stored under its prefix. Until Bind has
 * run they are null, and InPlay would dereference a null Color.
 */
#include "game/rules/MonsterRec.h"

#include "game/rules/BindRecord.h"

void MonsterRec::Bind(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Color = BindRecord<ZEVDBRecordNumber>(prefix, "Color");
  MaxHP = BindRecord<ZEVDBRecordNumber>(prefix, "MaxHP");
  Level = BindRecord<ZEVDBRecordNumber>(prefix, "Level");
  Heal = BindRecord<ZEVDBRecordNumber>(prefix, "Heal");
  AtkCount = BindRecord<ZEVDBRecordNumber>(prefix, "AtkCount");
  MaxNum = BindRecord<ZEVDBRecordNumber>(prefix, "MaxNum");
  Skill = BindRecord<ZEVDBRecordNumberArray>(prefix, "Skill");
}
