/*
 * Attaches an area's fields to database records in two separate steps, each with its own prefix.
 * One covers the area's description, links and drawing offsets, the other the values that RuleHash
 * adds to its digest.
 */
#include "game/rules/AreaRec.h"

#include "game/rules/BindRecord.h"

// Leaves the scenario fields as they were, so an area needs both calls before all its fields can
// be used.
void AreaRec::Bind(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Color = BindRecord<ZEVDBRecordNumber>(prefix, "Color");
  Race = BindRecord<ZEVDBRecordNumber>(prefix, "Race");
  Ground = BindRecord<ZEVDBRecordNumber>(prefix, "Ground");
  Link = BindRecord<ZEVDBRecordNumberArray>(prefix, "Link");
  TextOfsX = BindRecord<ZEVDBRecordNumber>(prefix, "TextOfsX");
  TextOfsY = BindRecord<ZEVDBRecordNumber>(prefix, "TextOfsY");
  PtWOfsX = BindRecord<ZEVDBRecordNumber>(prefix, "PtWOfsX");
  PtWOfsY = BindRecord<ZEVDBRecordNumber>(prefix, "PtWOfsY");
  PtBOfsX = BindRecord<ZEVDBRecordNumber>(prefix, "PtBOfsX");
  PtBOfsY = BindRecord<ZEVDBRecordNumber>(prefix, "PtBOfsY");
  MonsOfsX = BindRecord<ZEVDBRecordNumber>(prefix, "MonsOfsX");
  MonsOfsY = BindRecord<ZEVDBRecordNumber>(prefix, "MonsOfsY");
  ItemOfsX = BindRecord<ZEVDBRecordNumber>(prefix, "ItemOfsX");
  ItemOfsY = BindRecord<ZEVDBRecordNumber>(prefix, "ItemOfsY");
  Text = BindRecord<ZEVDBRecordString>(prefix, "Text");
}

void AreaRec::BindScenario(const std::string& prefix) {
  // When the records under this prefix are deleted and parsed again, these fields must be bound
  // again before use.
  Align = BindRecord<ZEVDBRecordNumber>(prefix, "Align");
  Scale = BindRecord<ZEVDBRecordNumber>(prefix, "Scale");
  Secure = BindRecord<ZEVDBRecordNumber>(prefix, "Secure");
  Item = BindRecord<ZEVDBRecordNumber>(prefix, "Item");
  MonsterID = BindRecord<ZEVDBRecordNumber>(prefix, "MonsterID");
  MonsterHP = BindRecord<ZEVDBRecordNumber>(prefix, "MonsterHP");
}
