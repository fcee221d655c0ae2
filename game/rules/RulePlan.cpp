// The plan tree under "send" that carries one god's plan to the peer, its
// merge into the rule object, and the heroes and parties written back into
// the scenario records for a save.
#include <algorithm>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/db/ZEVDBMng.h"
#include "game/rules/AlignSide.h"
#include "game/rules/BindRecord.h"
#include "game/rules/RecordBind.h"
#include "game/rules/Rule.h"
#include "game/rules/RuleInvariants.h"
#include "game/rules/RuleLimits.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

constexpr const char* kPlanRoot = "send";

// The index is fixed at 0, since a plan carries a single god.
std::string GodName() { return StrFormat("%s.SEND_GOD.God_%02d", kPlanRoot, 0); }

// WritePlan and MergePlan both build their names here, so the two ends of the exchange agree. The
// number is padded to two digits but may grow longer.
std::string HeroName(int32_t i) { return StrFormat("%s.SEND_HERO.Hero_%02d", kPlanRoot, i); }

std::string PartyName(int32_t i) { return StrFormat("%s.SEND_PARTY.Party_%02d", kPlanRoot, i); }

// A copy of a whole plan array, which must have the scenario array's size.
std::vector<int32_t> ReadPlanArray(const std::string& name, size_t size) {
  // Checking the size here means that the later assignment to the scenario array cannot change its
  // length.
  std::vector<int32_t> values = *ZEVDBHandle<ZEVDBRecordNumberArray>(name);
  if (values.size() != size)
    ZEV_THROW(kExcMalformed, "配列の要素数が不正(rname=%s, size=%d, need=%d)", name.c_str(),
              static_cast<int>(values.size()), static_cast<int>(size));
  return values;
}

// A plan holds only entries of the merged side: any other would take the
// receiver's own heroes or parties.
void CheckPlanSide(const std::string& name, int32_t align, int32_t side) {
  if (GetAlignSide(align) != side)
    ZEV_THROW(kExcMalformed, "不正なデータ値(rname=%s.Align, value=%d)", name.c_str(), align);
}

template <class Data>
struct PlanEntry {
  // The entry owns its record until the merge moves it into the rule object; the invariant check
  // only borrows a pointer.
  std::unique_ptr<Data> data;
  std::string name;
};

// The whole plan, read before anything of the side is replaced.
struct Plan {
  RuleInvariants::GodValues god;
  std::vector<PlanEntry<HeroData>> heroes;
  std::vector<PlanEntry<PartyData>> parties;
  std::vector<int32_t> facilityPri;
  std::vector<int32_t> miracles;
};

template <class Bind, class Data>
void ReadPlanEntries(std::vector<PlanEntry<Data>>& entries, std::string (*nameOf)(int32_t), int32_t side) {
  // Reading ends at the first missing number, so entries must be numbered without gaps: after
  // Hero_00 and Hero_01, a Hero_03 would not be reached. An entry with ID 0 is passed over without
  // ending the loop.
  for (int32_t i = 0;; ++i) {
    const std::string name = nameOf(i);
    if (!ZEVDBMng::GetInstance().FindRecord(name, ZEV_DBREC_DIRECTORY, false)) return;
    Bind bind;
    bind.Attach(name);
    if (bind.Number("ID") != 0) {
      auto entry = std::make_unique<Data>();
      bind.Read(*entry);
      entry->ID = static_cast<uint32_t>(bind.Number("ID"));
      // The alignment is known only after Read. A throw here costs nothing but the half-filled
      // plan.
      CheckPlanSide(name, entry->Align, side);
      entries.push_back({std::move(entry), name});
    }
  }
}

// The full record name travels with the number so that a fault can name where it came from.
RuleInvariants::Value PlanValue(const ZEVDBRecordNumber& number) { return {number.value, number.FullName()}; }

// The state the merge would leave: the other sides as they are, the side
// as the plan has it.
RuleInvariants::State MergedState(const Rule& rule, const Plan& plan, int32_t side) {
  // The state holds pointers into both the rule object and the plan, so neither may change or go
  // away while it is in use.
  RuleInvariants::State state = RuleInvariants::Of(rule);
  const auto ofSide = [side](const auto& entry) { return GetAlignSide(entry.data->Align) == side; };
  std::erase_if(state.heroes, ofSide);
  std::erase_if(state.parties, ofSide);
  for (const auto& hero : plan.heroes) state.heroes.push_back({hero.data.get(), hero.name});
  for (const auto& party : plan.parties) state.parties.push_back({party.data.get(), party.name});
  // The side serves as the index; MergePlan has already turned away side 0.
  state.gods[side] = plan.god;
  return state;
}

// Replaces the children of a scenario directory, keeping the directory, so
// that handles to it stay valid.
ZEVDBRecordDirectory& EmptiedDirectory(const std::string& name) {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  auto* dir = static_cast<ZEVDBRecordDirectory*>(db.FindRecord(name, ZEV_DBREC_DIRECTORY, false));
  // A missing directory is created, so the caller gets an empty one in either case.
  if (!dir) dir = db.NewRecord<ZEVDBRecordDirectory>(name);
  while (!dir->empty()) db.DeleteRecordNo(dir->front(), true);
  return *dir;
}

}  // namespace

void Rule::WritePlan(int32_t god) {
  const GodRec& g = GetGod(god);
  const int32_t side = GetAlignSide(g.Align->value);
  GodBind::Save(GodName(), g);
  // Counts only the heroes written, not their place in the list, so the names have no gaps: sides
  // 1, 2, 1 give Hero_00 and Hero_01 for side 1.
  int32_t written = 0;
  for (const auto& hero : heroes)
    if (GetAlignSide(hero->Align) == side) HeroBind::Save(HeroName(written++), *hero);
  written = 0;
  for (const auto& party : parties)
    if (GetAlignSide(party->Align) == side) PartyBind::Save(PartyName(written++), *party);
  const ZEVAppDBAcs& acs = ZEVAppDBAcs::GetInstance();
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  // Side 1 uses the W arrays and the other side the B arrays; MergePlan makes the same choice.
  const bool white = side == 1;
  db.NewRecord<ZEVDBRecordNumberArray>(std::string(kPlanRoot) + ".SEND_FACILITY_PRI", 0u,
                                       std::vector<int32_t>(white ? *acs.SCE_FACILITY_PRI_W : *acs.SCE_FACILITY_PRI_B));
  db.NewRecord<ZEVDBRecordNumberArray>(std::string(kPlanRoot) + ".SEND_MIRACLE", 0u,
                                       std::vector<int32_t>(white ? *acs.SCE_MIRACLE_W : *acs.SCE_MIRACLE_B));
}

void Rule::MergePlan(int32_t god) {
  GodRec& g = GetGod(god);
  const int32_t side = GetAlignSide(g.Align->value);
  if (side == 0) ZEV_THROW(kExcInvalidRecord, "不正な属性");
  ZEV_LOG(6, "計画データベースの結合開始");

  // Everything up to Require only fills local data, so a malformed or invalid plan throws while
  // the rule object is still as it was.
  Plan plan;
  GodBind bind;
  bind.Attach(GodName());
  plan.god = {PlanValue(bind.Record<ZEVDBRecordNumber>("ReliPt")), PlanValue(bind.Record<ZEVDBRecordNumber>("Level")),
              PlanValue(bind.Record<ZEVDBRecordNumber>("PartyPt"))};
  bind.Detach();
  ReadPlanEntries<HeroBind>(plan.heroes, HeroName, side);
  ReadPlanEntries<PartyBind>(plan.parties, PartyName, side);
  const ZEVAppDBAcs& acs = ZEVAppDBAcs::GetInstance();
  plan.facilityPri = ReadPlanArray(std::string(kPlanRoot) + ".SEND_FACILITY_PRI", ZEVAppDBAcs::kAreaFacilitySize);
  plan.miracles = ReadPlanArray(std::string(kPlanRoot) + ".SEND_MIRACLE", ZEVAppDBAcs::kMiraclePlanSize);
  RuleInvariants::Require(*this, MergedState(*this, plan, side));

  std::vector<uint32_t> ids;
  // The IDs are collected first because removal changes the list they come from.
  ListHeroesOfSide(ids, side, true);
  for (uint32_t id : ids) RemoveHero(id);
  ids.clear();
  ListPartiesOfSide(ids, side, true);
  for (uint32_t id : ids)
    if (PartyData* party = FindParty(id)) {
      // With no area and no members, RecalcParty takes the ID out of the area lists; removing the
      // record alone would leave it there.
      party->Area = 0;
      party->Member.clear();
      RecalcParty(party);
      RemoveParty(id);
    }

  g.ReliPt->value = plan.god.ReliPt.value;
  g.Level->value = plan.god.Level.value;
  g.PartyPt->value = plan.god.PartyPt.value;
  ZEV_LOG(6, "神計画データベースの結合完了");
  // Heroes go in before parties. RecalcParty looks its members up by ID, and a party whose heroes
  // were not yet present would lose its area.
  for (auto& hero : plan.heroes) {
    // Read before the move, which leaves the entry's pointer empty.
    const uint32_t id = hero.data->ID;
    RecalcHero(AddHero(id, std::move(hero.data)));
  }
  ZEV_LOG(6, "冒険者計画データベースの結合完了");
  for (auto& party : plan.parties) {
    const uint32_t id = party.data->ID;
    // This also sets PartyId on the members, which had no plan party to find when they were added.
    RecalcParty(AddParty(id, std::move(party.data)));
  }
  ZEV_LOG(6, "パーティ計画データベースの結合完了");
  // Only the contents are assigned; the record object stays in place for those who hold it.
  static_cast<std::vector<int32_t>&>(side == 1 ? *acs.SCE_FACILITY_PRI_W : *acs.SCE_FACILITY_PRI_B) = plan.facilityPri;
  ZEV_LOG(6, "施設優先度計画データベースの結合完了");
  static_cast<std::vector<int32_t>&>(side == 1 ? *acs.SCE_MIRACLE_W : *acs.SCE_MIRACLE_B) = plan.miracles;
  ZEV_LOG(6, "奇跡発動計画データベースの結合完了");
  // List order matters to the rules, since FirstPartyOf takes the first match. Sorting by ID makes
  // it independent of the order of the merge.
  SortById(heroes);
  SortById(parties);
  ZEV_LOG(6, "全ての計画データベースの結合完了");
}

void Rule::WriteScenarioHeroesAndParties() {
  // Emptied first so that heroes no longer in the list leave no record behind. Names here carry
  // the ID, not a running number as in the plan.
  EmptiedDirectory("userdb.SCENARIO.SCE_HERO");
  for (const auto& hero : heroes) HeroBind::Save(StrFormat("userdb.SCENARIO.SCE_HERO.Hero_%d", hero->ID), *hero);
  EmptiedDirectory("userdb.SCENARIO.SCE_PARTY");
  for (const auto& party : parties) PartyBind::Save(StrFormat("userdb.SCENARIO.SCE_PARTY.Party_%d", party->ID), *party);
}
