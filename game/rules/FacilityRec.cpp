/*
 * Attaches a facility row's four master handles by key; the scripts in Effect stay in the data
 * base value.
 */
#include "game/rules/FacilityRec.h"

#include "game/rules/BindRecord.h"

void FacilityRec::Bind(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Color = BindRecord<ZEVDBRecordNumber>(prefix, "Color");
  Effect = BindRecord<ZEVDBRecordNumberArray>(prefix, "Effect");
}
