/*
 * Carries out what a party does alone in an area: one of three quests, or the firing of its
 * treasures. A quest looks for something to act on, rolls against Chance, and on success changes
 * the world, calls Succeed and commits a report. Console then pays the members either way.
 * InvokeItems makes no roll; it changes the world's power and the gods' levels directly. An
 * unknown party ends each of them with no effect.
 */
#include "game/rules/Quest.h"

#include <algorithm>

#include "engine/core/ZEVRandom.h"
#include "game/rules/AlignSide.h"
#include "game/rules/BonusKind.h"
#include "game/rules/Clamp.h"
#include "game/rules/EffectCmd.h"
#include "game/rules/EffectIndex.h"
#include "game/rules/InPlay.h"
#include "game/rules/PartyBattle.h"
#include "game/rules/ReportFile.h"
#include "game/rules/Rule.h"
#include "game/rules/WeightedId.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

// Tie 80 at a QuestTieVar of 50 gives 40; with bonuses of 10 and 5 the chance is 55, which wins on
// draws 0 to 54.
int32_t Chance(const PartyData& party, BonusKind kind) {
  return party.Tie * Rule::Const(QuestTieVar) / 100 + party.MiracleBonus[kind] + party.Bonus[kind];
}

// A success roll: one draw, won when the chance beats it.
bool Succeeds(int32_t chance) { return chance > ZEVRandom::Next() % 100; }

// +x for side 1, -x for side 2, nothing for a neutral side.
int32_t TowardSide(AlignSide side, int32_t x) { return side == SideWhite ? x : (side == SideBlack ? -x : 0); }

}  // namespace

int32_t Quest::GetServiceChance(const PartyData& party) { return Chance(party, BonusService); }
int32_t Quest::GetMissionChance(const PartyData& party) { return Chance(party, BonusMission); }
int32_t Quest::GetAdventureChance(const PartyData& party) { return Chance(party, BonusAdventure); }

void Quest::Service(int32_t area, uint32_t partyId) {
  PartyData* party = rule.FindParty(partyId);
  if (party == nullptr) return;
  const AlignSide side = GetAlignSide(party->Align);
  const int32_t areaId = rule.GetArea(area).ID->value;
  WeightedIdList facilities;
  rule.ListAreaFacilities(facilities, areaId, side);
  // The test is for any side but the party's own, so a neutral facility can be the target too.
  // Without a target the roll below is skipped and no random number is drawn.
  auto target = std::find_if(facilities.begin(), facilities.end(), [&](const WeightedId& f) {
    return GetAlignSide(Rule::GetAreaFacility(areaId, f.id)) != side;
  });
  if (target != facilities.end() && Succeeds(GetServiceChance(*party))) {
    // A reference to the stored alignment: AddAlign changes the facility itself, and the report
    // reads the new value through it.
    int32_t& align = Rule::GetAreaFacility(areaId, target->id);
    AddAlign(align, TowardSide(side, 100));
    Succeed(*party, party->ServiceCount);
    ReportFile<Report::TQuestService> rec;
    rec->AreaId = areaId;
    rec->PartyId = static_cast<int32_t>(party->ID);
    rec->Facility = static_cast<int32_t>(target->id);
    rec->NewAlign = align;
    rec.Commit(*rule.report);
  }
  Console(*party);
}

void Quest::Mission(int32_t area, uint32_t partyId) {
  PartyData* party = rule.FindParty(partyId);
  if (party == nullptr) return;
  AreaRec& a = rule.GetArea(area);
  // Alignments are compared as numbers, not as sides, so a party at 60 can still pull an area at
  // 40 of its own side. Equal values skip the roll.
  if (party->Align != a.Align->value && Succeeds(GetMissionChance(*party))) {
    AddAlign(a.Align->value, TowardSide(GetAlignSide(party->Align), Rule::Const(QuestMissionAlignAdd)));
    Succeed(*party, party->MissionCount);
    ReportFile<Report::TQuestMission> rec;
    rec->AreaId = a.ID->value;
    rec->PartyId = static_cast<int32_t>(party->ID);
    rec->NewAlign = a.Align->value;
    rec.Commit(*rule.report);
  }
  Console(*party);
}

void Quest::Adventure(int32_t area, uint32_t partyId) {
  PartyData* party = rule.FindParty(partyId);
  if (party == nullptr) return;
  AreaRec& a = rule.GetArea(area);
  const int32_t item = a.Item->value;
  if (InPlay(rule.treasures, item) && Succeeds(GetAdventureChance(*party))) {
    const int32_t itemId = rule.GetItem(item).ID->value;
    // The area gives the treasure up before the party gets it, so the two do not hold it at once.
    a.Item->value = 0;
    rule.AddPartyItem(party->ID, static_cast<uint32_t>(itemId));
    Succeed(*party, party->AdventureCount);
    ReportFile<Report::TQuestAdventure> rec;
    rec->AreaId = a.ID->value;
    rec->PartyId = static_cast<int32_t>(party->ID);
    rec->ItemId = itemId;
    rec.Commit(*rule.report);
  }
  Console(*party);
}

void Quest::InvokeItems(int32_t area, uint32_t partyId) {
  PartyData* party = rule.FindParty(partyId);
  if (party == nullptr || party->Item.empty()) return;
  const AlignSide side = GetAlignSide(party->Align);
  GodRec& own = rule.GetGod(side);
  GodRec& rival = rule.GetRivalGod(side);
  const int32_t areaId = rule.GetArea(area).ID->value;

  // Firing erases from party->Item, which would break a loop running over that list, so the
  // matches are gathered first.
  std::vector<uint32_t> fired;
  for (uint32_t t : party->Item) {
    if (!InPlay(rule.treasures, t)) continue;
    const int32_t type = rule.GetItem(t).Type->value;
    // Type 0 fires on the holy area of the party's own god, type 1 on that of the rival; other
    // types stay with the party.
    if ((type == 0 && own.Holy->value == areaId) || (type == 1 && rival.Holy->value == areaId)) fired.push_back(t);
  }

  ReportFile<Report::TItemInvoke> rec;
  rec->PartyId = static_cast<int32_t>(party->ID);
  int32_t& power = ZEVAppDBAcs::GetInstance().SCEWORLD.Power->value;
  for (uint32_t t : fired) {
    ItemRec& item = rule.GetItem(t);
    int32_t x = 0;
    const EffectIndex& effects = rule.ItemEffects(static_cast<int32_t>(t));
    if (effects.Get(x, kCmdPower)) AddAlign(power, TowardSide(side, x));
    // Cleared so that the power effect's amount cannot carry over into the level effect.
    x = 0;
    if (effects.Get(x, kCmdGodLevel)) {
      int32_t& level = (item.Type->value == 0 ? own : rival).Level->value;
      // A god's level stays within 1 to 100: level 3 with x = -10 is clamped to 0 and then raised
      // to 1.
      level = std::max(Clamp(level + x, 0, 100), 1);
    }
    std::erase(party->Item, t);
    rec->ItemIds.push_back(item.ID->value);
  }
  if (!rec->ItemIds.empty()) rec.Commit(*rule.report);
}

// counter refers to the count field of this same party that belongs to the quest, so one method
// serves all three quests.
void Quest::Succeed(PartyData& party, int32_t& counter) {
  rule.GainPartyExp(party.ID, Rule::Const(QuestOKExp));
  rule.GainPartyMorale(party.ID);
  AddCount(counter, 1);
}

// On success this comes on top of the party experience from Succeed. Member IDs with no hero
// behind them are skipped.
void Quest::Console(PartyData& party) {
  for (uint32_t id : party.Member)
    if (HeroData* h = rule.FindHero(id)) PartyBattle::GainHeroExp(rule, *h, Rule::Const(QuestNGExp));
}
