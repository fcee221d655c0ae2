/*
 * Attaches a job row's six master handles by key; the two HP bonus bounds are separate numbers,
 * and NatList is an array whose length is not checked here.
 */
#include "game/rules/JobRec.h"

#include "game/rules/BindRecord.h"

void JobRec::Bind(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Color = BindRecord<ZEVDBRecordNumber>(prefix, "Color");
  HPBonusMin = BindRecord<ZEVDBRecordNumber>(prefix, "HPBonusMin");
  HPBonusMax = BindRecord<ZEVDBRecordNumber>(prefix, "HPBonusMax");
  NatList = BindRecord<ZEVDBRecordNumberArray>(prefix, "NatList");
}
