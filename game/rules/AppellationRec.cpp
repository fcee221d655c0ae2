/*
 * Attaches each field to the record of its own name under the prefix, with the type argument
 * giving the record's kind.
 */
#include "game/rules/AppellationRec.h"

#include "game/rules/BindRecord.h"

void AppellationRec::Bind(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Color = BindRecord<ZEVDBRecordNumber>(prefix, "Color");
  Nature = BindRecord<ZEVDBRecordNumber>(prefix, "Nature");
  Effect = BindRecord<ZEVDBRecordNumberArray>(prefix, "Effect");
}
