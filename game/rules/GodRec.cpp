/*
 * Fills a god row's handles in two steps: Bind names its five master keys directly, while
 * BindScenario takes keys and members from a field table.
 */
#include "game/rules/GodRec.h"

#include "game/rules/BindRecord.h"
#include "game/rules/RecordField.h"

void GodRec::Bind(const std::string& prefix) {
  ID = BindRecord<ZEVDBRecordNumber>(prefix, "ID");
  Name = BindRecord<ZEVDBRecordString>(prefix, "Name");
  Color = BindRecord<ZEVDBRecordNumber>(prefix, "Color");
  Align = BindRecord<ZEVDBRecordNumber>(prefix, "Align");
  Holy = BindRecord<ZEVDBRecordNumber>(prefix, "Holy");
}

void GodRec::BindScenario(const std::string& prefix) {
  // The table pairs each key with the member that receives its handle.
  for (const RecordField<GodRec>& f : FieldsOf<GodRec>())
    this->*std::get<RecordField<GodRec>::Handle>(f.member) = BindRecord<ZEVDBRecordNumber>(prefix, f.key);
}
