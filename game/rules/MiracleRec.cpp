/*
 * Attaches a miracle row's eight master handles by key. Align, Level, ReliPt and Target are plain
 * numbers, Effect is an array, and no value is checked while binding.
 */
#include "game/rules/MiracleRec.h"

#include "game/rules/BindRecord.h"

void MiracleRec::Bind(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Color = BindRecord<ZEVDBRecordNumber>(prefix, "Color");
  Align = BindRecord<ZEVDBRecordNumber>(prefix, "Align");
  Level = BindRecord<ZEVDBRecordNumber>(prefix, "Level");
  ReliPt = BindRecord<ZEVDBRecordNumber>(prefix, "ReliPt");
  Target = BindRecord<ZEVDBRecordNumber>(prefix, "Target");
  Effect = BindRecord<ZEVDBRecordNumberArray>(prefix, "Effect");
}
