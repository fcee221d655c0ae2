/*
 * Lists, for heroes, parties and gods, which record key fills which member and what a read must
 * check. RecordBind walks these rows to create, attach, read and write records, so their order is
 * the order of the records. Each table is a function-local static, built on the first call, so the
 * returned span stays valid afterwards.
 */
#include "game/rules/GodRec.h"
#include "game/rules/HeroData.h"
#include "game/rules/PartyData.h"
#include "game/rules/RecordField.h"
#include "game/rules/RuleLimits.h"

template <>
std::span<const RecordField<HeroData>> FieldsOf<HeroData>() {
  using F = RecordField<HeroData>;
  // A row without Range keeps low 1 and high 0, an empty range, so Checked() is false and HP or
  // Level takes any number here. Race, Job and Character pick table rows, so they must lie between
  // 0 and their kind count less one.
  static const F fields[] = {
      F("ID", &HeroData::ID).Identity(),
      F("Align", &HeroData::Align),
      F("Name", &HeroData::Name),
      F("Race", &HeroData::Race).Range(0, kRaceKinds - 1),
      F("Job", &HeroData::Job).Range(0, kJobKinds - 1),
      F("HP", &HeroData::HP),
      F("MaxHP", &HeroData::MaxHP),
      F("Level", &HeroData::Level),
      F("Exp", &HeroData::Exp),
      F("Age", &HeroData::Age),
      F("RetireAge", &HeroData::RetireAge),
      F("Gender", &HeroData::Gender),
      F("Quest", &HeroData::Quest),
      F("Charisma", &HeroData::Charisma),
      F("Character", &HeroData::Character).Range(0, kNatureKinds - 1),
      F("Nature", &HeroData::Nature).Size(HeroData::kNatureCount),
      F("Capability", &HeroData::Capability).Size(HeroData::kSkillCount),
      F("Skill", &HeroData::Skill).Size(HeroData::kSkillCount),
      F("Miracle", &HeroData::Miracle).Size(HeroData::kMiracleCount),
  };
  return fields;
}

// The key order differs from PartyData's field order.
template <>
std::span<const RecordField<PartyData>> FieldsOf<PartyData>() {
  using F = RecordField<PartyData>;
  // Identity makes a read skip the ID; the scenario loader fetches it by key and passes it to
  // AddParty.
  static const F fields[] = {
      F("ID", &PartyData::ID).Identity(),
      F("Align", &PartyData::Align),
      F("Name", &PartyData::Name),
      F("Area", &PartyData::Area).Range(0, kAreaKinds - 1),
      F("Order", &PartyData::Order),
      F("Tie", &PartyData::Tie),
      F("Member", &PartyData::Member),
      F("Item", &PartyData::Item).Range(0, kItemKinds - 1),
      F("Miracle", &PartyData::Miracle).Size(PartyData::kMiracleCount),
      F("Appellation", &PartyData::Appellation).Size(PartyData::kAppellationCount),
      F("Age", &PartyData::Age),
      F("BtlCount", &PartyData::BtlCount),
      F("KillCount", &PartyData::KillCount),
      F("ServiceCount", &PartyData::ServiceCount),
      F("MissionCount", &PartyData::MissionCount),
      F("AdventureCount", &PartyData::AdventureCount),
      F("SlayCount", &PartyData::SlayCount).Size(PartyData::kSlayCount),
      F("AreaMove", &PartyData::AreaMove).Size(PartyData::kAreaCount),
      F("Option", &PartyData::Option),
  };
  return fields;
}

template <>
std::span<const RecordField<GodRec>> FieldsOf<GodRec>() {
  using F = RecordField<GodRec>;
  // No row sets a range, size or identity, so all three values are read unchecked.
  static const F fields[] = {F("ReliPt", &GodRec::ReliPt), F("Level", &GodRec::Level), F("PartyPt", &GodRec::PartyPt)};
  return fields;
}
