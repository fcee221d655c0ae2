/*
 * Checks the game state against its allowed ranges and cross-references and collects a text for
 * the breaches it finds. Of gathers heroes, parties and god values with their record names into a
 * State; Faults runs a Checker over it, which reads areas and ID pool bases from the rule and the
 * world values from the shared ZEVAppDBAcs instance. Areas and heroes are checked before parties,
 * because they fill the item and hero maps that the party checks rely on. Require turns the first
 * breach into an exception.
 */
#include "game/rules/RuleInvariants.h"

#include <map>
#include <set>

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVException.h"
#include "game/rules/AlignSide.h"
#include "game/rules/QuestKind.h"
#include "game/rules/Rule.h"
#include "game/rules/RuleLimits.h"
#include "game/rules/TurnPhase.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

using FaultList = std::vector<std::string>;

constexpr int32_t kAlignMax = 100;
constexpr const char* kBadValue = "不正なデータ値(rname=%s, value=%d)";

class Checker {
 public:
  Checker(const Rule& rule, const RuleInvariants::State& state) : rule_(rule), state_(state) {}

  FaultList Run() {
    CheckWorld();
    CheckGods();
    CheckAreas();
    CheckHeroes();
    CheckParties();
    // A plain return would copy a member, so the list is moved out; that empties faults_, which
    // makes a Checker good for one run.
    return std::move(faults_);
  }

 private:
  // A fault names the field as its record's prefix and the field's key; the
  // name is put together only here, as nearly every check passes.
  void Fault(const char* format, const std::string& prefix, const char* key, int64_t value) {
    // Values arrive in 64 bits so that unsigned IDs keep their size, and are narrowed just for the
    // text: an ID above 2147483647 prints as negative.
    faults_.push_back(StrFormat(format, prefix + key, static_cast<int32_t>(value)));
  }
  // False (and a fault) when the value lies outside low..high.
  bool Range(const std::string& prefix, const char* key, int64_t value, int64_t low, int64_t high) {
    if (value >= low && value <= high) return true;
    Fault(kBadValue, prefix, key, value);
    return false;
  }
  void Range(const ZEVDBRecordNumber& number, int32_t low, int32_t high) {
    // The full name is built only for a fault.
    if (number.value < low || number.value > high) Range(number.FullName(), "", number.value, low, high);
  }
  void Entries(const std::string& prefix, const char* key, const std::vector<int32_t>& values, int32_t low,
               int32_t high) {
    // Stops at the first bad entry, so a list yields one fault at most.
    for (int32_t v : values)
      if (!Range(prefix, key, v, low, high)) return;
  }
  // The side of an entry's alignment, 0 (and a fault) when it has none.
  int32_t Side(const std::string& prefix, int32_t align) {
    // An alignment out of range returns here, before the neutral test, so it is reported once.
    // Callers skip the ID check on 0, having no side to take a pool base from.
    if (!Range(prefix, ".Align", align, -kAlignMax, kAlignMax)) return 0;
    const int32_t side = GetAlignSide(align);
    if (side == 0) Fault(kBadValue, prefix, ".Align", align);
    return side;
  }
  // An ID must come from its side's pool and be held once.
  void Id(const std::string& prefix, uint32_t id, uint32_t base, std::set<uint32_t>& seen) {
    // Both ends count: with base 1000, IDs 1000 through 1000 + kPoolSpan pass. The insert comes
    // last, so an ID outside the pool is not recorded as seen.
    if (id < base || id > base + kPoolSpan || !seen.insert(id).second) Fault(kBadValue, prefix, ".ID", id);
  }

  void CheckWorld() {
    const SceWorld& world = ZEVAppDBAcs::GetInstance().SCEWORLD;
    Range(*world.Phase, PhaseNewGame, PhaseGameOver);
    Range(*world.MaxTurn, 1, kCountMax);
    Range(*world.Turn, 0, world.MaxTurn->value);
    Range(*world.Power, -kAlignMax, kAlignMax);
  }

  void CheckGods() {
    for (int32_t g = 1; g < kGodCount; ++g) {
      const RuleInvariants::GodValues& god = state_.gods[g];
      Range(god.ReliPt.name, "", god.ReliPt.value, -kReliPtMax, kReliPtMax);
      Range(god.Level.name, "", god.Level.value, 0, kLevelMax);
      Range(god.PartyPt.name, "", god.PartyPt.value, 0, kCountMax);
    }
  }

  void CheckAreas() {
    for (int32_t a = 1; a < kAreaKinds; ++a) {
      const AreaRec& area = rule_.areas[a];
      if (!area.InPlay()) continue;
      Range(*area.Align, -kAlignMax, kAlignMax);
      Range(*area.Scale, 0, kCountMax);
      Range(*area.Secure, 0, 100);
      Range(*area.MonsterHP, 0, kCountMax);
      // Noted before the parties run, so that a party carrying an item that also lies in an area
      // is reported.
      if (area.Item->value != 0) treasureHolder_.emplace(area.Item->value, area.Item->FullName());
    }
  }

  void CheckHeroes() {
    std::set<uint32_t> ids;
    for (const auto& [hero, name] : state_.heroes) {
      const int32_t side = Side(name, hero->Align);
      if (side != 0) Id(name, hero->ID, rule_.gods[side].heroIdBase, ids);
      // HP is measured against MaxHP, so it is tested only once MaxHP has passed; a bad maximum
      // gives one fault instead of two.
      if (Range(name, ".MaxHP", hero->MaxHP, 0, kCountMax)) Range(name, ".HP", hero->HP, 0, hero->MaxHP);
      Range(name, ".Level", hero->Level, 1, kLevelMax);
      Range(name, ".Exp", hero->Exp, 0, kCountMax);
      Range(name, ".Age", hero->Age, 0, kCountMax);
      Range(name, ".RetireAge", hero->RetireAge, 0, kCountMax);
      Range(name, ".Quest", hero->Quest, 0, QuestKindCount - 1);
      Range(name, ".Charisma", hero->Charisma, 0, 100);
      Entries(name, ".Skill", hero->Skill, 0, 100);
      // Entered even when faults were found above, so that a party listing this hero is not also
      // reported for a missing member.
      heroes_.emplace(hero->ID, hero);
    }
  }

  void CheckParties() {
    std::set<uint32_t> ids;
    std::set<uint32_t> inParty;
    for (const auto& [party, name] : state_.parties) {
      const int32_t side = Side(name, party->Align);
      if (side != 0) Id(name, party->ID, rule_.gods[side].partyIdBase, ids);
      Range(name, ".Tie", party->Tie, 0, 100);
      const std::pair<const char*, int32_t> counts[] = {{".Age", party->Age},
                                                        {".BtlCount", party->BtlCount},
                                                        {".KillCount", party->KillCount},
                                                        {".ServiceCount", party->ServiceCount},
                                                        {".MissionCount", party->MissionCount},
                                                        {".AdventureCount", party->AdventureCount}};
      for (const auto& [key, count] : counts) Range(name, key, count, 0, kCountMax);
      Entries(name, ".SlayCount", party->SlayCount, 0, kCountMax);
      Entries(name, ".AreaMove", party->AreaMove, 0, kCountMax);
      CheckMembers(*party, name, side, inParty);
      // The map is shared by the areas and the parties, so a second holder is caught even within
      // the same party. 0 is an empty slot and may repeat.
      for (uint32_t item : party->Item)
        if (item != 0 && !treasureHolder_.emplace(item, name).second)
          Fault("神器の重複(rname=%s, value=%d)", name, ".Item", item);
    }
  }

  void CheckMembers(const PartyData& party, const std::string& prefix, int32_t side, std::set<uint32_t>& inParty) {
    std::set<uint32_t> listed;
    // The chain gives a listed ID one fault at most, and a missing hero must be ruled out before
    // found is dereferenced. If one party lists hero 7 twice, listed catches the second; if
    // another party then lists 7, its own listed is fresh and inParty catches it.
    for (uint32_t id : party.Member) {
      const auto found = heroes_.find(id);
      if (found == heroes_.end())
        Fault("パーティメンバーが存在しない(rname=%s, value=%d)", prefix, ".Member", id);
      else if (GetAlignSide(found->second->Align) != side)
        Fault("パーティメンバーの陣営が違う(rname=%s, value=%d)", prefix, ".Member", id);
      else if (found->second->HP == 0)
        Fault("倒れた冒険者がパーティにいる(rname=%s, value=%d)", prefix, ".Member", id);
      else if (!listed.insert(id).second)
        Fault("パーティメンバーの重複(rname=%s, value=%d)", prefix, ".Member", id);
      else if (!inParty.insert(id).second)
        Fault("冒険者が二つのパーティにいる(rname=%s, value=%d)", prefix, ".Member", id);
    }
  }

  const Rule& rule_;
  const RuleInvariants::State& state_;
  std::map<uint32_t, const HeroData*> heroes_;
  std::map<uint32_t, std::string> treasureHolder_;
  FaultList faults_;
};

RuleInvariants::Value ValueOf(const ZEVDBRecordNumber* number) { return {number->value, number->FullName()}; }

}  // namespace

// The State holds bare pointers to heroes and parties that the rule owns, so it must not be used
// after they are removed.
RuleInvariants::State RuleInvariants::Of(const Rule& rule) {
  State state;
  for (const auto& hero : rule.heroes)
    state.heroes.push_back({hero.get(), StrFormat("userdb.SCENARIO.SCE_HERO.Hero_%d", hero->ID)});
  for (const auto& party : rule.parties)
    state.parties.push_back({party.get(), StrFormat("userdb.SCENARIO.SCE_PARTY.Party_%d", party->ID)});
  for (int32_t g = 1; g < kGodCount; ++g) {
    const GodRec& god = rule.gods[g];
    state.gods[g] = {ValueOf(god.ReliPt), ValueOf(god.Level), ValueOf(god.PartyPt)};
  }
  return state;
}

std::vector<std::string> RuleInvariants::Faults(const Rule& rule, const State& state) {
  return Checker(rule, state).Run();
}

void RuleInvariants::Require(const Rule& rule, const State& state) {
  const std::vector<std::string> faults = Faults(rule, state);
  // Faults stand in the order of the checks, so a world fault is raised ahead of a party's. The
  // text goes through "%s" because a percent sign in a record name would otherwise be read as a
  // format.
  if (!faults.empty()) ZEV_THROW(kExcMalformed, "%s", faults.front().c_str());
}
