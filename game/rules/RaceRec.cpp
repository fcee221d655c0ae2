/*
 * Points the fifteen members of a race row at the records under its prefix. They are null before
 * Bind, so InPlay and any other access must wait for it.
 */
#include "game/rules/RaceRec.h"

#include "game/rules/BindRecord.h"

// The keys are the record names in the data base, so renaming one here breaks the link to stored
// data. A second call with another prefix replaces all the pointers.
void RaceRec::Bind(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Color = BindRecord<ZEVDBRecordNumber>(prefix, "Color");
  Align = BindRecord<ZEVDBRecordNumber>(prefix, "Align");
  Religion = BindRecord<ZEVDBRecordNumber>(prefix, "Religion");
  Cost = BindRecord<ZEVDBRecordNumber>(prefix, "Cost");
  HPLimit = BindRecord<ZEVDBRecordNumber>(prefix, "HPLimit");
  HPBonusMin = BindRecord<ZEVDBRecordNumber>(prefix, "HPBonusMin");
  HPBonusMax = BindRecord<ZEVDBRecordNumber>(prefix, "HPBonusMax");
  CrsBonusMin = BindRecord<ZEVDBRecordNumber>(prefix, "CrsBonusMin");
  CrsBonusMax = BindRecord<ZEVDBRecordNumber>(prefix, "CrsBonusMax");
  BirthAgeMin = BindRecord<ZEVDBRecordNumber>(prefix, "BirthAgeMin");
  BirthAgeMax = BindRecord<ZEVDBRecordNumber>(prefix, "BirthAgeMax");
  RetAgeMin = BindRecord<ZEVDBRecordNumber>(prefix, "RetAgeMin");
  RetAgeMax = BindRecord<ZEVDBRecordNumber>(prefix, "RetAgeMax");
}
