#pragma once
// The game rules: the twelve master tables bound to "userdb", the heroes and
// parties of the game with one ID pool per side, the turn's report and the
// natures a hero's character can be. Planning checks, costs, lookups and the
// recalculation of derived values are operations of this object; it reaches
// no scene, window or application object.
//
// Contract:
// - Owns its heroes, parties and report; its table rows hold handles to the
//   master and scenario records, which the data base manager owns.
// - A HeroData or PartyData pointer (AddHero, FindHero, ...) stays valid
//   until that hero or party is removed (RemoveHero, RemoveParty, a plan
//   merge replacing its side) or the rule object goes; sorting the lists
//   moves no object. A row reference (GetGod, GetArea, ...) lives as long as
//   the rule object; the records behind it until the next game's set-up.
// - IDs: each side's heroes and parties take IDs from the side's pool (hero
//   bases 10000 and 20000, party bases 30000 and 40000, kPoolSpan each); a
//   removed ID goes to the back of its pool, so it comes back only after
//   every ID before it.
// - Locks: the rows' handles are never given back (the records outlive the
//   rule object); the binds that move heroes, parties and god points give
//   theirs back when they go.
// - Main thread only.
// - Raises -2 (an ID pool empty, an ID not free), -3 (a bad index, ID or
//   side, a missing record), -6 (malformed data or plans, named by record),
//   and what the data base raises underneath.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVIDNo.h"
#include "game/rules/AppellationRec.h"
#include "game/rules/AreaRec.h"
#include "game/rules/EffectIndex.h"
#include "game/rules/FacilityRec.h"
#include "game/rules/GameOptions.h"
#include "game/rules/GodRec.h"
#include "game/rules/GroundRec.h"
#include "game/rules/HeroData.h"
#include "game/rules/ItemRec.h"
#include "game/rules/JobRec.h"
#include "game/rules/MiracleRec.h"
#include "game/rules/MonsterRec.h"
#include "game/rules/NatureRec.h"
#include "game/rules/PartyData.h"
#include "game/rules/RaceRec.h"
#include "game/rules/RuleConst.h"
#include "game/rules/SkillRec.h"
#include "game/rules/WeightedId.h"

class Report;

class Rule : public ZEVBase {
 public:
  // Binds the twelve tables to the master directories of the records that
  // ZEVAppDBAcs::LoadRecords attached.
  explicit Rule(GameOptions options = 0);
  ~Rule() override;
  Rule(const Rule&) = delete;
  Rule& operator=(const Rule&) = delete;

  // Binds the scenario's god and area values and reads its heroes and
  // parties; called once, right after construction.
  void InitScenario();

  // Takes the hero into the list. ID 0 takes the front of its side's pool,
  // any other ID is reserved there (-2 when it is not free).
  HeroData* AddHero(uint32_t id, std::unique_ptr<HeroData> hero);
  // Returns the ID to the back of its pool and deletes the hero; an ID no
  // hero has does nothing.
  void RemoveHero(uint32_t id);
  PartyData* AddParty(uint32_t id, std::unique_ptr<PartyData> party);
  void RemoveParty(uint32_t id);

  // Checked entries of the number arrays (-3 naming the bad index).
  static int32_t& GetRaceCapability(int32_t race, int32_t skill);
  static int32_t& GetJobSkill(int32_t job, int32_t skill);
  static int32_t& GetGroundMonster(int32_t ground, int32_t monster);
  static int32_t& GetAreaItem(int32_t area, int32_t item);
  static int32_t& GetRaceNature(int32_t race, int32_t nature);
  static int32_t& GetAreaFacility(int32_t area, int32_t facility);
  // Side 1 reads the "_W" array, any other side but 0 the "_B" one.
  static int32_t& GetFacilityPri(int32_t side, int32_t area, int32_t facility);
  static int32_t& GetMiraclePlan(int32_t side, int32_t area, int32_t miracle);

  // The value of a rule constant.
  static int32_t Const(RuleConst c);

  // Rows by index (-3 beyond the table, naming it).
  enum class Table { God, Area, Race, Item, Facility, Monster, Job, Nature, Miracle, Appellation };
  GodRec& GetGod(int32_t index) { return TableRow(gods, index, Table::God); }
  AreaRec& GetArea(int32_t index) { return TableRow(areas, index, Table::Area); }
  RaceRec& GetRace(int32_t index) { return TableRow(races, index, Table::Race); }
  ItemRec& GetItem(int32_t index) { return TableRow(treasures, index, Table::Item); }
  FacilityRec& GetFacility(int32_t index) { return TableRow(facilities, index, Table::Facility); }
  MonsterRec& GetMonster(int32_t index) { return TableRow(monsters, index, Table::Monster); }
  JobRec& GetJob(int32_t index) { return TableRow(jobs, index, Table::Job); }
  NatureRec& GetNature(int32_t index) { return TableRow(natures, index, Table::Nature); }
  MiracleRec& GetMiracle(int32_t index) { return TableRow(miracles, index, Table::Miracle); }

  // The effect script of a row, indexed when the tables are bound (-3
  // beyond the table, naming it).
  const EffectIndex& ItemEffects(int32_t index) const { return TableRow(itemEffects_, index, Table::Item); }
  const EffectIndex& FacilityEffects(int32_t index) const { return TableRow(facilityEffects_, index, Table::Facility); }
  const EffectIndex& NatureEffects(int32_t index) const { return TableRow(natureEffects_, index, Table::Nature); }
  const EffectIndex& MiracleEffects(int32_t index) const { return TableRow(miracleEffects_, index, Table::Miracle); }
  const EffectIndex& AppellationEffects(int32_t index) const {
    return TableRow(appellationEffects_, index, Table::Appellation);
  }
  // Indexes every effect script again, for a caller that has changed some
  // (the game never does; tests do).
  void IndexEffects();

  HeroData* FindHero(uint32_t id) const;
  PartyData* FindParty(uint32_t id) const;
  // The ID the next party of the alignment's side would get; 0 when none.
  uint32_t PeekPartyId(int32_t align) const;

  GodRec& GetGodOfAlign(int32_t align);
  GodRec& GetRivalGod(int32_t side);
  GodRec& GetRivalGodOfAlign(int32_t align);
  // The side the world Power favours (1 at 30 and above, 2 at -30 and below).
  static int32_t GetPowerSide();

  int32_t GetAreaReliPtBase(int32_t area);
  int32_t GetHeroMakeCost(int32_t god);
  int32_t GetRaceMakeCost(int32_t race, int32_t god);
  static int32_t GetJobChangeCost();

  // Planning checks for a god (row index): whether it may do the thing now.
  bool IsGodPlanning(int32_t god);
  bool CanChangeJob(int32_t god, const HeroData& hero);
  bool CanMakeHero(int32_t god, int32_t race);
  bool CanCommandHero(int32_t god, const HeroData& hero);
  bool CanMoveParty(int32_t god, const PartyData& party);
  bool CanReorgParty(int32_t god, const PartyData& party);
  bool CanMakeParty(int32_t god, int32_t area);
  bool CanUseMiracle(int32_t god, int32_t miracle);
  bool CanSetFacilityPri(int32_t god, int32_t area);
  bool CanCommand(int32_t god, const HeroData& hero);
  bool CanCommand(int32_t god, const PartyData& party);

  // List builders: each appends to the caller's list.
  void ListValidAreas(std::vector<int32_t>& areas) const;
  void AreasFromIds(std::vector<AreaRec*>& rows, const std::vector<int32_t>& ids);
  void ListHeroesOfSide(std::vector<uint32_t>& ids, int32_t side, bool all) const;
  void HeroesFromIds(std::vector<HeroData*>& list, const std::vector<uint32_t>& ids) const;
  void ListPartiesOfSide(std::vector<uint32_t>& ids, int32_t side, bool all) const;
  void ListPartiesInArea(std::vector<uint32_t>& ids, int32_t side, int32_t area) const;
  void PartiesFromIds(std::vector<PartyData*>& list, const std::vector<uint32_t>& ids) const;
  // (facility kind, the side's priority) of each facility the area has,
  // highest priority first; equal priorities keep ascending kind order.
  void ListAreaFacilities(WeightedIdList& list, int32_t area, int32_t side);

  template <class T>
  static void AppendList(std::vector<T>& list, const std::vector<T>& source) {
    list.insert(list.end(), source.begin(), source.end());
  }
  // Stable, ascending by ID as unsigned numbers; for lists of owned or
  // borrowed hero and party pointers.
  template <class List>
  static void SortById(List& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->ID < b->ID; });
  }
  // Stable, descending by Order as signed numbers.
  template <class List>
  static void SortByOrder(List& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Order > b->Order; });
  }

  // Recomputes every derived value of gods, areas, heroes and parties.
  void RecalcWorld();
  // Recomputes one party and keeps the areas' party lists current for it.
  void RecalcParty(PartyData* party);
  void RecalcHero(HeroData* hero);
  int32_t GetAreaScaleBonus(int32_t area);
  int32_t GetAreaSecureBonus(int32_t area);
  int32_t GetAreaAlignShift(int32_t area);
  int32_t GetAreaScaleMonsterLoss(int32_t area);
  int32_t GetAreaSecureMonsterLoss(int32_t area);

  // Planning and resolution operations on heroes and parties. A hero or
  // party ID that names nothing makes them do nothing; a row index beyond
  // its table raises -3. Whether the god may do the thing at all is asked
  // beforehand with the checks above.
  uint32_t MakeHero(int32_t god, const std::string& name, int32_t race, int32_t job, int32_t gender, int32_t quest,
                    int32_t character);
  void ChangeHeroJob(int32_t god, uint32_t hero, int32_t job, bool free);
  void LevelUpHero(uint32_t hero);
  void RetireHero(uint32_t hero);
  uint32_t MakeParty(int32_t god, int32_t area, const std::string& name, const std::vector<uint32_t>& members);
  void ReorgParty(uint32_t party, const std::string& name, const std::vector<uint32_t>& members);
  void SetPartyOrder(uint32_t party, int32_t step);
  void DisbandParty(uint32_t party);
  void MoveParty(uint32_t party, int32_t area);
  void GainPartyExp(uint32_t party, int32_t amount);
  void AddPartyItem(uint32_t party, uint32_t treasure);
  void GainPartyMorale(uint32_t party);
  void SetFacilityPri(int32_t side, int32_t area, int32_t facility, int32_t step);
  void UseMiracleOnArea(int32_t god, int32_t miracle, int32_t area);
  void UseMiracleOnParty(int32_t god, int32_t miracle, uint32_t party);
  void UseMiracleOnHero(int32_t god, int32_t miracle, uint32_t hero);

  // The turn (TurnPhases): runs at most one phase step, 1 when Phase
  // changed; the party-point gain and ceiling of a god; the heal percent
  // on an area for a god's side.
  int Step();
  int32_t GetPartyPtGain(int32_t god);
  int32_t GetPartyPtMax(int32_t god);
  int32_t GetHealRate(int32_t area, int32_t god);

  // The god's plan as the record tree "send": its points, every hero and
  // party of its side, its facility priorities and area miracles.
  void WritePlan(int32_t god);
  // Replaces everything of the god's side by the plan parsed under "send".
  // The whole plan is read and checked first (entries of the side and of
  // its ID ranges, values in range), so a broken plan changes nothing.
  void MergePlan(int32_t god);
  // Writes every hero and party into the scenario's SCE_HERO and SCE_PARTY
  // for a save, replacing their children; the directories stay, so no
  // handle to them is left dangling.
  void WriteScenarioHeroesAndParties();

  std::vector<GodRec> gods;
  std::vector<AreaRec> areas;
  std::vector<RaceRec> races;
  std::vector<GroundRec> grounds;
  std::vector<ItemRec> treasures;
  std::vector<FacilityRec> facilities;
  std::vector<MonsterRec> monsters;
  std::vector<JobRec> jobs;
  std::vector<NatureRec> natures;
  std::vector<SkillRec> skills;
  std::vector<MiracleRec> miracles;
  std::vector<AppellationRec> appellations;

  // Every hero and party of the game, in order of adding; fallen and
  // retired heroes and disbanded parties stay.
  std::vector<std::unique_ptr<HeroData>> heroes;
  std::vector<std::unique_ptr<PartyData>> parties;
  // Free IDs per side; index 0 stays empty.
  ZEVIDNo heroIds[3] = {ZEVIDNo(ZEVIDNo::Empty{}), ZEVIDNo(ZEVIDNo::Empty{}), ZEVIDNo(ZEVIDNo::Empty{})};
  ZEVIDNo partyIds[3] = {ZEVIDNo(ZEVIDNo::Empty{}), ZEVIDNo(ZEVIDNo::Empty{}), ZEVIDNo(ZEVIDNo::Empty{})};

  std::unique_ptr<Report> report;
  // IDs of the natures in play that can be a hero's character.
  std::vector<uint32_t> characterNatures;
  GameOptions options;

 private:
  template <class Rows>
  static auto TableRow(Rows& table, int32_t index, Table name) -> decltype(table[0]) {
    if (static_cast<uint32_t>(index) >= table.size()) RaiseBadRow(name, index, table.size());
    return table[static_cast<size_t>(index)];
  }
  [[noreturn]] static void RaiseBadRow(Table name, int32_t index, size_t count);

  void BindTables();
  void CheckTableSizes() const;
  void CheckAreaRows() const;
  void CheckMasterValues() const;
  void BindScenarioGods();
  void BindScenarioAreas();
  void ResetDerivedRows();
  void BuildGroundMonsters();
  void FillIdPools();
  // The names of the records the heroes (parties) were read from, in list
  // order.
  std::vector<std::string> LoadScenarioHeroes();
  std::vector<std::string> LoadScenarioParties();
  void BuildCharacterList();

  template <class Visit>
  void ForEachFacility(const AreaRec& area, Visit visit);
  void RecalcYields();
  void RecalcFacilityPower();
  void RecalcGrowth(int32_t area);
  void RecalcJobFilters();
  uint32_t FirstPartyOf(uint32_t hero) const;
  void RecalcHeroValues(HeroData& hero, uint32_t partyId);
  void RecalcPartyValues(PartyData* party, const std::vector<HeroData*>& members);
  void RecalcAllHeroesAndParties();
  void SyncAreaLists(const PartyData& party);
  void RecalcPartySkills(PartyData& party, const std::vector<HeroData*>& members);
  void RecalcMiracleBonus(PartyData& party);

  void PayReliPt(GodRec& god, int32_t cost);
  void PromoteLeader(PartyData& party);

  bool IsOpen(int32_t god);
  ZEVIDNo& HeroPool(int32_t align);
  ZEVIDNo& PartyPool(int32_t align);

  std::vector<EffectIndex> itemEffects_;
  std::vector<EffectIndex> facilityEffects_;
  std::vector<EffectIndex> natureEffects_;
  std::vector<EffectIndex> miracleEffects_;
  std::vector<EffectIndex> appellationEffects_;
};
