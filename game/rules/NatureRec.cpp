/*
 * Points the five members of a nature row at the records under its prefix, with Effect bound as an
 * array.
 */
#include "game/rules/NatureRec.h"

#include "game/rules/BindRecord.h"

void NatureRec::Bind(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Color = BindRecord<ZEVDBRecordNumber>(prefix, "Color");
  Character = BindRecord<ZEVDBRecordNumber>(prefix, "Character");
  Effect = BindRecord<ZEVDBRecordNumberArray>(prefix, "Effect");
}
