/*
 * Attaches an item row's five master handles by key; Effect is an array record, Name a string, the
 * rest numbers.
 */
#include "game/rules/ItemRec.h"

#include "game/rules/BindRecord.h"

void ItemRec::Bind(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Color = BindRecord<ZEVDBRecordNumber>(prefix, "Color");
  Type = BindRecord<ZEVDBRecordNumber>(prefix, "Type");
  Effect = BindRecord<ZEVDBRecordNumberArray>(prefix, "Effect");
}
