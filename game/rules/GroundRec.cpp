/*
 * Attaches the ground row's three master handles; Monsters is not filled here.
 */
#include "game/rules/GroundRec.h"

#include "game/rules/BindRecord.h"

void GroundRec::Bind(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Color = BindRecord<ZEVDBRecordNumber>(prefix, "Color");
}
