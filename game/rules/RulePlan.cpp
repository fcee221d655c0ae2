// The plan tree under "send" that carries one god's plan to the peer, its
// merge into the rule object, and the heroes and parties written back into
// the scenario records for a save.
#include <algorithm>
#include <set>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/db/ZEVDBMng.h"
#include "game/rules/AlignSide.h"
#include "game/rules/BindRecord.h"
#include "game/rules/GodBind.h"
#include "game/rules/HeroBind.h"
#include "game/rules/PartyBind.h"
#include "game/rules/Rule.h"
#include "game/rules/RuleLimits.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

constexpr const char* kPlanRoot = "send";
constexpr int32_t kAlignMax = 100;

std::string GodName() { return StrFormat("%s.SEND_GOD.God_%02d", kPlanRoot, 0); }

std::string HeroName(int32_t i) { return StrFormat("%s.SEND_HERO.Hero_%02d", kPlanRoot, i); }

std::string PartyName(int32_t i) { return StrFormat("%s.SEND_PARTY.Party_%02d", kPlanRoot, i); }

// A copy of a whole plan array, which must have the scenario array's size.
std::vector<int32_t> ReadPlanArray(const std::string& name, size_t size) {
  ZEVDBRecordNumberArray* array = ZEVDBMng::GetInstance().AttachRecordAs<ZEVDBRecordNumberArray>(name);
  std::vector<int32_t> values(array->begin(), array->end());
  ReleaseRecords({array});
  if (values.size() != size)
    ZEV_THROW(kExcMalformed, "配列の要素数が不正(rname=%s, size=%d, need=%d)", name.c_str(),
              static_cast<int>(values.size()), static_cast<int>(size));
  return values;
}

// A plan entry must belong to the merged side and lie in its ID range, and
// no ID may come twice: otherwise it would take the receiver's own IDs.
void CheckPlanEntry(const std::string& name, uint32_t id, int32_t align, int32_t side, uint32_t base,
                    std::set<uint32_t>& seen) {
  if (align < -kAlignMax || align > kAlignMax || GetAlignSide(align) != side)
    ZEV_THROW(kExcMalformed, "不正なデータ値(rname=%s.Align, value=%d)", name.c_str(), align);
  if (id < base || id > base + kPoolSpan || !seen.insert(id).second)
    ZEV_THROW(kExcMalformed, "不正なデータ値(rname=%s.ID, value=%d)", name.c_str(), static_cast<int32_t>(id));
}

// The whole plan, read and checked before anything of the side is replaced.
struct Plan {
  int32_t reliPt = 0;
  int32_t level = 0;
  int32_t partyPt = 0;
  std::vector<std::unique_ptr<HeroData>> heroes;
  std::vector<std::unique_ptr<PartyData>> parties;
  std::vector<int32_t> facilityPri;
  std::vector<int32_t> miracles;
};

// A party of the plan may list only heroes of the same plan (0 being the
// one entry of an empty list), or it would take the receiver's heroes.
void CheckPlanMembers(const Plan& plan) {
  std::set<uint32_t> heroes;
  for (const auto& hero : plan.heroes) heroes.insert(hero->ID);
  for (const auto& party : plan.parties)
    for (uint32_t member : party->Member)
      if (member != 0 && !heroes.contains(member))
        ZEV_THROW(kExcMalformed, "不正なデータ値(party=%d, Member=%d)", static_cast<int32_t>(party->ID),
                  static_cast<int32_t>(member));
}

template <class Bind, class Data>
void ReadPlanEntries(std::vector<std::unique_ptr<Data>>& entries, std::string (*nameOf)(int32_t), int32_t side,
                     uint32_t base) {
  std::set<uint32_t> seen;
  for (int32_t i = 0;; ++i) {
    const std::string name = nameOf(i);
    if (!ZEVDBMng::GetInstance().FindRecord(name, ZEV_DBREC_DIRECTORY, false)) return;
    Bind bind;
    bind.Attach(name);
    if (bind.ID->value != 0) {
      auto entry = std::make_unique<Data>();
      bind.Read(*entry);
      entry->ID = static_cast<uint32_t>(bind.ID->value);
      CheckPlanEntry(name, entry->ID, entry->Align, side, base, seen);
      entries.push_back(std::move(entry));
    }
    bind.Detach();
  }
}

// Replaces the children of a scenario directory, keeping the directory, so
// that handles to it stay valid.
ZEVDBRecordDirectory& EmptiedDirectory(const std::string& name) {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  auto* dir = static_cast<ZEVDBRecordDirectory*>(db.FindRecord(name, ZEV_DBREC_DIRECTORY, false));
  if (!dir) dir = db.NewRecord<ZEVDBRecordDirectory>(name);
  while (!dir->empty()) db.DeleteRecordNo(dir->front(), true);
  return *dir;
}

}  // namespace

void Rule::WritePlan(int32_t god) {
  const GodRec& g = GetGod(god);
  const int32_t side = GetAlignSide(g.Align->value);
  GodBind::Create(GodName());
  GodBind bind;
  bind.Attach(GodName());
  bind.ReliPt->value = g.ReliPt->value;
  bind.Level->value = g.Level->value;
  bind.PartyPt->value = g.PartyPt->value;
  bind.Detach();
  int32_t written = 0;
  for (const auto& hero : heroes)
    if (GetAlignSide(hero->Align) == side) HeroBind::Save(HeroName(written++), *hero);
  written = 0;
  for (const auto& party : parties)
    if (GetAlignSide(party->Align) == side) PartyBind::Save(PartyName(written++), *party);
  const ZEVAppDBAcs& acs = ZEVAppDBAcs::GetInstance();
  ZEVDBMng& db = ZEVDBMng::GetInstance();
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

  Plan plan;
  GodBind bind;
  bind.Attach(GodName());
  plan.reliPt = RequireRange(*bind.ReliPt, -kReliPtMax, kReliPtMax);
  plan.level = RequireRange(*bind.Level, 0, kLevelMax);
  plan.partyPt = RequireRange(*bind.PartyPt, 0, kCountMax);
  bind.Detach();
  ReadPlanEntries<HeroBind>(plan.heroes, HeroName, side, g.heroIdBase);
  ReadPlanEntries<PartyBind>(plan.parties, PartyName, side, g.partyIdBase);
  CheckPlanMembers(plan);
  const ZEVAppDBAcs& acs = ZEVAppDBAcs::GetInstance();
  plan.facilityPri = ReadPlanArray(std::string(kPlanRoot) + ".SEND_FACILITY_PRI", ZEVAppDBAcs::kAreaFacilitySize);
  plan.miracles = ReadPlanArray(std::string(kPlanRoot) + ".SEND_MIRACLE", ZEVAppDBAcs::kMiraclePlanSize);

  std::vector<uint32_t> ids;
  ListHeroesOfSide(ids, side, true);
  for (uint32_t id : ids) RemoveHero(id);
  ids.clear();
  ListPartiesOfSide(ids, side, true);
  for (uint32_t id : ids)
    if (PartyData* party = FindParty(id)) {
      party->Area = 0;
      party->Member.clear();
      RecalcParty(party);
      RemoveParty(id);
    }

  g.ReliPt->value = plan.reliPt;
  g.Level->value = plan.level;
  g.PartyPt->value = plan.partyPt;
  ZEV_LOG(6, "神計画データベースの結合完了");
  for (auto& hero : plan.heroes) {
    const uint32_t id = hero->ID;
    RecalcHero(AddHero(id, std::move(hero)));
  }
  ZEV_LOG(6, "冒険者計画データベースの結合完了");
  for (auto& party : plan.parties) {
    const uint32_t id = party->ID;
    RecalcParty(AddParty(id, std::move(party)));
  }
  ZEV_LOG(6, "パーティ計画データベースの結合完了");
  static_cast<std::vector<int32_t>&>(side == 1 ? *acs.SCE_FACILITY_PRI_W : *acs.SCE_FACILITY_PRI_B) = plan.facilityPri;
  ZEV_LOG(6, "施設優先度計画データベースの結合完了");
  static_cast<std::vector<int32_t>&>(side == 1 ? *acs.SCE_MIRACLE_W : *acs.SCE_MIRACLE_B) = plan.miracles;
  ZEV_LOG(6, "奇跡発動計画データベースの結合完了");
  SortById(heroes);
  SortById(parties);
  ZEV_LOG(6, "全ての計画データベースの結合完了");
}

void Rule::WriteScenarioHeroesAndParties() {
  EmptiedDirectory("userdb.SCENARIO.SCE_HERO");
  for (const auto& hero : heroes) HeroBind::Save(StrFormat("userdb.SCENARIO.SCE_HERO.Hero_%d", hero->ID), *hero);
  EmptiedDirectory("userdb.SCENARIO.SCE_PARTY");
  for (const auto& party : parties) PartyBind::Save(StrFormat("userdb.SCENARIO.SCE_PARTY.Party_%d", party->ID), *party);
}
