#include "game/rules/Rule.h"

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/db/ZEVDBMng.h"
#include "game/rules/AlignSide.h"
#include "game/rules/BindRecord.h"
#include "game/rules/EffectCmd.h"
#include "game/rules/EffectScript.h"
#include "game/rules/RecordBind.h"
#include "game/rules/Report.h"
#include "game/rules/RuleInvariants.h"
#include "game/rules/RuleLimits.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

// The full name of each child of a directory, in directory order.
std::vector<std::string> ChildNames(const ZEVDBRecordDirectory& dir) {
  std::vector<std::string> names;
  for (uint32_t number : dir) names.push_back(ZEVDBMng::GetInstance().GetRecord(number, 0, true)->FullName());
  return names;
}

// Binds row i to child i of the directory; child i must carry ID i, because
// every reference by ID indexes the table directly.
template <class Row>
int BindTable(std::vector<Row>& table, const ZEVDBRecordDirectory& dir) {
  const std::vector<std::string> names = ChildNames(dir);
  table.assign(names.size(), Row());
  for (size_t i = 0; i < names.size(); ++i) {
    table[i].Bind(names[i]);
    if (table[i].ID->value != static_cast<int32_t>(i))
      ZEV_THROW(kExcMalformed, "テーブルの行IDが不正(rname=%s, id=%d, row=%d)", table[i].ID->FullName().c_str(),
                table[i].ID->value, static_cast<int>(i));
  }
  return static_cast<int>(table.size());
}

template <class Row>
void RequireRows(const std::vector<Row>& table, const ZEVDBRecordDirectory& dir, int32_t rows) {
  if (static_cast<int32_t>(table.size()) < rows)
    ZEV_THROW(kExcMalformed, "テーブルの行数が不足(rname=%s, count=%d, min=%d)", dir.FullName().c_str(),
              static_cast<int>(table.size()), rows);
}

void RequireChildren(const ZEVDBRecordDirectory& dir, size_t count) {
  if (dir.size() != count)
    ZEV_THROW(kExcMalformed, "シナリオの子の数が不正(rname=%s, count=%d, need=%d)", dir.FullName().c_str(),
              static_cast<int>(dir.size()), static_cast<int>(count));
}

// ID 0 takes the front of the pool; any other ID must be free there.
template <class T>
T* AddOwned(std::vector<std::unique_ptr<T>>& list, ZEVIDNo& pool, uint32_t id, std::unique_ptr<T> item) {
  if (id == 0)
    id = pool.Get();
  else
    pool.Reserve(id);
  item->ID = id;
  list.push_back(std::move(item));
  return list.back().get();
}

template <class T>
void RemoveOwned(std::vector<std::unique_ptr<T>>& list, ZEVIDNo& pool, uint32_t id) {
  auto it = std::find_if(list.begin(), list.end(), [id](const std::unique_ptr<T>& item) { return item->ID == id; });
  pool.Release(id);
  list.erase(it);
}

// Reads each hero or party of a scenario directory and hands it to `add`
// with its ID; returns the names of the entries taken, in order. Entries
// with ID 0 or alignment 0 are placeholders and stay out of the pools. A
// directory with more children than both sides' pools hold is refused before
// any is read.
template <class Bind, class Data, class Add>
std::vector<std::string> LoadScenarioEntries(const ZEVDBRecordDirectory& dir, Add add) {
  constexpr size_t kMaxEntries = 2 * (kPoolSpan + 1);
  if (dir.size() > kMaxEntries)
    ZEV_THROW(kExcMalformed, "シナリオの子の数が多すぎる(rname=%s, count=%d, max=%d)", dir.FullName().c_str(),
              static_cast<int>(dir.size()), static_cast<int>(kMaxEntries));
  std::vector<std::string> taken;
  for (const std::string& name : ChildNames(dir)) {
    Bind bind;
    bind.Attach(name);
    if (bind.Number("ID") != 0 && bind.Number("Align") != 0) {
      auto entry = std::make_unique<Data>();
      bind.Read(*entry);
      add(static_cast<uint32_t>(bind.Number("ID")), std::move(entry));
      taken.push_back(name);
    }
  }
  return taken;
}

// -6 naming the upper bound when a range min..max is empty.
void RequireOrder(const ZEVDBRecordNumber& min, const ZEVDBRecordNumber& max) {
  if (min.value > max.value)
    ZEV_THROW(kExcMalformed, "不正なデータ範囲(rname=%s, min=%d, max=%d)", max.FullName().c_str(), min.value,
              max.value);
}

// The arguments that the rules use as row indexes: natures granted, jobs
// trained or changed to, monsters summoned or slain and areas stayed in.
void CheckScript(const ZEVDBRecordNumberArray& effect) {
  const EffectScript script(effect.data(), effect.size());
  CheckEffectScript(script);
  const std::pair<int32_t, int32_t> limits[] = {{kCmdNature, kNatureKinds},    {kCmdJob, kJobKinds},
                                                {kCmdJobChange, kJobKinds},    {kCmdMonster, kMonsterKinds},
                                                {kCmdMinSlain, kMonsterKinds}, {kCmdMinAreaTurns, kAreaKinds}};
  for (const auto& [command, kinds] : limits) {
    std::vector<int32_t> args;
    CollectEffectArgs(script, args, command);
    for (int32_t arg : args)
      if (arg < 0 || arg >= kinds)
        ZEV_THROW(kExcMalformed, "不正な効果スクリプト引数(rname=%s, cmd=%d, value=%d)", effect.FullName().c_str(),
                  command, arg);
  }
}

}  // namespace

Rule::Rule(GameOptions options) : report(std::make_unique<Report>()), options(options) { BindTables(); }

Rule::~Rule() = default;

void Rule::BindTables() {
  const ZEVAppDBAcs& acs = ZEVAppDBAcs::GetInstance();
  ZEV_LOG(6, "テーブルの初期化開始");
  ZEV_LOG(6, "神テーブルの初期化完了(count=%d)", BindTable(gods, *acs.GOD));
  ZEV_LOG(6, "エリアテーブルの初期化完了(count=%d)", BindTable(areas, *acs.AREA));
  ZEV_LOG(6, "種族テーブルの初期化完了(count=%d)", BindTable(races, *acs.RACE));
  ZEV_LOG(6, "地勢テーブルの初期化完了(count=%d)", BindTable(grounds, *acs.GROUND));
  ZEV_LOG(6, "神器テーブルの初期化完了(count=%d)", BindTable(treasures, *acs.ITEM));
  ZEV_LOG(6, "施設テーブルの初期化完了(count=%d)", BindTable(facilities, *acs.FACILITY));
  ZEV_LOG(6, "魔物テーブルの初期化完了(count=%d)", BindTable(monsters, *acs.MONSTER));
  ZEV_LOG(6, "職業テーブルの初期化完了(count=%d)", BindTable(jobs, *acs.JOB));
  ZEV_LOG(6, "特性テーブルの初期化完了(count=%d)", BindTable(natures, *acs.NATURE));
  ZEV_LOG(6, "スキルテーブルの初期化完了(count=%d)", BindTable(skills, *acs.SKILL));
  ZEV_LOG(6, "奇跡テーブルの初期化完了(count=%d)", BindTable(miracles, *acs.MIRACLE));
  ZEV_LOG(6, "称号テーブルの初期化完了(count=%d)", BindTable(appellations, *acs.APPELLATION));
  ZEV_LOG(6, "全てのテーブルの初期化完了");
  CheckTableSizes();
  CheckAreaRows();
  CheckMasterValues();
  IndexEffects();
}

namespace {

template <class Row>
std::vector<EffectIndex> EffectsOf(const std::vector<Row>& rows) {
  std::vector<EffectIndex> effects;
  effects.reserve(rows.size());
  for (const Row& row : rows) effects.emplace_back(*row.Effect);
  return effects;
}

}  // namespace

// The scripts were checked whole just before, and nothing writes them.
void Rule::IndexEffects() {
  itemEffects_ = EffectsOf(treasures);
  facilityEffects_ = EffectsOf(facilities);
  natureEffects_ = EffectsOf(natures);
  miracleEffects_ = EffectsOf(miracles);
  appellationEffects_ = EffectsOf(appellations);
}

// The loops and accessors run over fixed kind ranges, so smaller tables
// would be read past their ends.
void Rule::CheckTableSizes() const {
  const ZEVAppDBAcs& acs = ZEVAppDBAcs::GetInstance();
  RequireRows(gods, *acs.GOD, kGodCount);
  RequireRows(areas, *acs.AREA, kAreaKinds);
  RequireRows(races, *acs.RACE, kRaceKinds);
  RequireRows(grounds, *acs.GROUND, kGroundKinds);
  RequireRows(treasures, *acs.ITEM, kItemKinds);
  RequireRows(facilities, *acs.FACILITY, kFacilityKinds);
  RequireRows(monsters, *acs.MONSTER, kMonsterKinds);
  RequireRows(jobs, *acs.JOB, kJobKinds);
  RequireRows(natures, *acs.NATURE, kNatureKinds);
  RequireRows(skills, *acs.SKILL, kSkillKinds);
  RequireRows(miracles, *acs.MIRACLE, kMiracleKinds);
  RequireRows(appellations, *acs.APPELLATION, kAppellationKinds);
}

// An area's race and ground pick table rows, and its links are area IDs.
void Rule::CheckAreaRows() const {
  for (const AreaRec& area : areas) {
    RequireRange(*area.Race, 0, kRaceKinds - 1);
    RequireRange(*area.Ground, 0, kGroundKinds - 1);
    for (int32_t link : *area.Link)
      if (link < 0 || link >= kAreaKinds)
        ZEV_THROW(kExcMalformed, "不正なデータ値(rname=%s, value=%d)", area.Link->FullName().c_str(), link);
  }
}

// Ranges drawn from with a modulo must not be empty, and a malformed effect
// script must fail here rather than in the middle of a turn.
void Rule::CheckMasterValues() const {
  for (const RaceRec& race : races) {
    RequireOrder(*race.BirthAgeMin, *race.BirthAgeMax);
    RequireOrder(*race.RetAgeMin, *race.RetAgeMax);
    RequireOrder(*race.CrsBonusMin, *race.CrsBonusMax);
    RequireOrder(*race.HPBonusMin, *race.HPBonusMax);
  }
  for (const JobRec& job : jobs) RequireOrder(*job.HPBonusMin, *job.HPBonusMax);
  const ZEVAppDBAcs& acs = ZEVAppDBAcs::GetInstance();
  RequireOrder(*acs.EXPRULE[TieDownMin], *acs.EXPRULE[TieDownMax]);
  RequireRange(*acs.EXPRULE[RaceCapLow], 0, 100);
  for (int32_t capability : *acs.RACE_CAPABILITY)
    if (capability < 0)
      ZEV_THROW(kExcMalformed, "不正なデータ値(rname=%s, value=%d)", acs.RACE_CAPABILITY->FullName().c_str(),
                capability);
  for (const ItemRec& row : treasures) CheckScript(*row.Effect);
  for (const FacilityRec& row : facilities) CheckScript(*row.Effect);
  for (const NatureRec& row : natures) CheckScript(*row.Effect);
  for (const MiracleRec& row : miracles) CheckScript(*row.Effect);
  for (const AppellationRec& row : appellations) {
    CheckScript(*row.Effect);
    RequireRange(*row.Nature, 0, kNatureKinds - 1);
  }
}

void Rule::InitScenario() {
  ZEV_LOG(6, "シナリオテーブルの初期化開始");
  BindScenarioGods();
  BindScenarioAreas();
  ResetDerivedRows();
  BuildGroundMonsters();
  FillIdPools();
  const std::vector<std::string> heroNames = LoadScenarioHeroes();
  const std::vector<std::string> partyNames = LoadScenarioParties();
  // The faults name the records the entries came from.
  RuleInvariants::State loaded = RuleInvariants::Of(*this);
  for (size_t i = 0; i < heroNames.size(); ++i) loaded.heroes[i].name = heroNames[i];
  for (size_t i = 0; i < partyNames.size(); ++i) loaded.parties[i].name = partyNames[i];
  RuleInvariants::Require(*this, loaded);
  BuildCharacterList();
  // The recalculation of the world leaves heroes out of play alone.
  for (const auto& hero : heroes)
    if (hero->HP <= 0) RecalcHeroValues(*hero, 0);
  RecalcWorld();
}

// One child per god row and per area row: a scenario with more children
// would bind past the tables, one with fewer would leave rows unbound.
void Rule::BindScenarioGods() {
  const ZEVDBRecordDirectory& dir = *ZEVAppDBAcs::GetInstance().SCE_GOD;
  RequireChildren(dir, gods.size());
  const std::vector<std::string> names = ChildNames(dir);
  for (size_t i = 0; i < names.size(); ++i) gods[i].BindScenario(names[i]);
  ZEV_LOG(6, "神シナリオテーブルの初期化完了(count=%d)", static_cast<int>(names.size()));
}

void Rule::BindScenarioAreas() {
  const ZEVDBRecordDirectory& dir = *ZEVAppDBAcs::GetInstance().SCE_AREA;
  RequireChildren(dir, areas.size());
  const std::vector<std::string> names = ChildNames(dir);
  for (size_t i = 0; i < names.size(); ++i) {
    AreaRec& area = areas[i];
    area.BindScenario(names[i]);
    RequireRange(*area.Item, 0, kItemKinds - 1);
    RequireRange(*area.MonsterID, 0, kMonsterKinds - 1);
  }
  ZEV_LOG(6, "エリアシナリオテーブルの初期化完了(count=%d)", static_cast<int>(names.size()));
  ZEV_LOG(6, "全てのシナリオテーブルの初期化完了");
}

void Rule::ResetDerivedRows() {
  for (GodRec& god : gods) {
    god.controller = ControllerNone;
    // A god of another ID keeps its bases.
    const int32_t id = god.ID->value;
    if (id >= 0 && id < kGodCount) {
      god.heroIdBase = kHeroIdBase[id];
      god.partyIdBase = kPartyIdBase[id];
    }
    god.JobFilter.clear();
  }
  for (AreaRec& area : areas) area.PartyIds.clear();
}

void Rule::BuildGroundMonsters() {
  for (GroundRec& ground : grounds) {
    ground.Monsters.clear();
    for (int32_t kind = 1; kind < kMonsterKinds; ++kind) {
      const int32_t weight = GetGroundMonster(ground.ID->value, kind);
      if (weight != 0) ground.Monsters.push_back({static_cast<uint32_t>(kind), weight});
    }
    NormalizeWeights(ground.Monsters);
  }
}

void Rule::FillIdPools() {
  for (int32_t side = 1; side <= 2; ++side) {
    const GodRec& god = gods[side];
    heroIds[side].Init(god.heroIdBase, god.heroIdBase + kPoolSpan);
    partyIds[side].Init(god.partyIdBase, god.partyIdBase + kPoolSpan);
  }
}

std::vector<std::string> Rule::LoadScenarioHeroes() {
  return LoadScenarioEntries<HeroBind, HeroData>(
      *ZEVAppDBAcs::GetInstance().SCE_HERO,
      [this](uint32_t id, std::unique_ptr<HeroData> hero) { RecalcHero(AddHero(id, std::move(hero))); });
}

std::vector<std::string> Rule::LoadScenarioParties() {
  return LoadScenarioEntries<PartyBind, PartyData>(
      *ZEVAppDBAcs::GetInstance().SCE_PARTY,
      [this](uint32_t id, std::unique_ptr<PartyData> party) { RecalcParty(AddParty(id, std::move(party))); });
}

void Rule::BuildCharacterList() {
  characterNatures.clear();
  for (int32_t n = 1; n < kNatureKinds; ++n) {
    const NatureRec& nature = natures[n];
    if (nature.Color->value != 0 && nature.Character->value != 0)
      characterNatures.push_back(static_cast<uint32_t>(nature.ID->value));
  }
}

ZEVIDNo& Rule::HeroPool(int32_t align) { return heroIds[GetAlignSide(align)]; }

ZEVIDNo& Rule::PartyPool(int32_t align) { return partyIds[GetAlignSide(align)]; }

HeroData* Rule::AddHero(uint32_t id, std::unique_ptr<HeroData> hero) {
  ZEVIDNo& pool = HeroPool(hero->Align);
  return AddOwned(heroes, pool, id, std::move(hero));
}

void Rule::RemoveHero(uint32_t id) {
  if (HeroData* hero = FindHero(id)) RemoveOwned(heroes, HeroPool(hero->Align), id);
}

PartyData* Rule::AddParty(uint32_t id, std::unique_ptr<PartyData> party) {
  ZEVIDNo& pool = PartyPool(party->Align);
  return AddOwned(parties, pool, id, std::move(party));
}

void Rule::RemoveParty(uint32_t id) {
  if (PartyData* party = FindParty(id)) RemoveOwned(parties, PartyPool(party->Align), id);
}
