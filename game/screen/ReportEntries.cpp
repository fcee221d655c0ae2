/*
 * Translates the report records of a turn into titled, coloured text entries. MakeReportEntries
 * passes each record with a fresh entry to a ReportBuilder, which picks a handler by the record's
 * type. A handler that has nothing to show leaves the title empty, and that alone decides whether
 * the entry is kept. Battle records number their sides 1 and 2, and the builder maps these to the
 * local and the other side before it writes a line.
 */
#include "game/screen/ReportEntries.h"

#include "game/rules/Report.h"
#include "game/rules/Rule.h"
#include "game/screen/ScreenText.h"

namespace {

constexpr uint32_t kYellow = ReportEntry::kYellow;
constexpr uint32_t kCyan = ReportEntry::kCyan;
constexpr uint32_t kRed = ReportEntry::kRed;

class ReportBuilder {
 public:
  // Any localGod other than 1 gives own_ = 2, which keeps own_ a valid index into the
  // three-element arrays of PartyBattle.
  ReportBuilder(Rule& rule, int32_t localGod)
      : rule_(rule), align_(rule.GetGod(localGod).Align->value), localGod_(localGod), own_(localGod == 1 ? 1 : 2) {}

  // The casts are unchecked, so Type must match the real class of the record. A type without a
  // case leaves the entry untouched, and it is then dropped.
  void Build(const Report::TBase& record, ReportEntry& entry) {
    switch (record.Type) {
      case Report::HeroLevelUp:
        return LevelUp(static_cast<const Report::THeroLevelUp&>(record), entry);
      case Report::HeroRetire:
        return Retire(static_cast<const Report::THeroRetire&>(record), entry);
      case Report::MonsterMake:
        return AreaList(static_cast<const Report::TMonsterMake&>(record).AreaIds, 244, 245, true, entry);
      case Report::ItemFind:
        return AreaList(static_cast<const Report::TItemFind&>(record).AreaIds, 246, 247, false, entry);
      case Report::BtlMonster:
        return MonsterBattle(static_cast<const Report::TBtlMonster&>(record), entry);
      case Report::BtlParty:
        return PartyBattle(static_cast<const Report::TBtlParty&>(record), entry);
      case Report::QuestService:
        return Service(static_cast<const Report::TQuestService&>(record), entry);
      case Report::QuestMission:
        return Mission(static_cast<const Report::TQuestMission&>(record), entry);
      case Report::QuestAdventure:
        return Adventure(static_cast<const Report::TQuestAdventure&>(record), entry);
      case Report::ItemInvoke:
        return ItemsFired(static_cast<const Report::TItemInvoke&>(record), entry);
      case Report::Miracle:
        return Miracles(static_cast<const Report::TMiracle&>(record), entry);
      case Report::Appellation:
        return Appellations(static_cast<const Report::TAppellation&>(record), entry);
      default:
        return;
    }
  }

 private:
  // Null both for an unknown id and for a hero of another alignment, so callers need a single test
  // to leave either out. LocalParty works the same way.
  const HeroData* LocalHero(int32_t id) const {
    const HeroData* hero = rule_.FindHero(uint32_t(id));
    return hero && hero->Align == align_ ? hero : nullptr;
  }
  const PartyData* LocalParty(int32_t id) const {
    const PartyData* party = rule_.FindParty(uint32_t(id));
    return party && party->Align == align_ ? party : nullptr;
  }
  const std::string& AreaName(int32_t area) const { return RowName(rule_.areas, area); }
  const std::string& SkillName(int32_t skill) const { return RowName(rule_.skills, skill); }

  // The level is the hero's present one, read from the hero; the gains come from the record.
  void LevelUp(const Report::THeroLevelUp& r, ReportEntry& e) {
    const HeroData* hero = LocalHero(r.HeroId);
    if (!hero) return;
    e.title = FormatText(237, hero->Name);
    e.AddLine(FormatText(238, hero->Name, hero->Level));
    e.AddLine(FormatText(239, r.MaxHPGain), kYellow);
    for (const auto& [skill, gain] : r.SkillGains) e.AddLine(FormatText(240, SkillName(skill), gain), kYellow);
    for (int32_t nature : r.Natures) e.AddLine(FormatText(241, RowName(rule_.natures, nature)), kCyan);
  }

  void Retire(const Report::THeroRetire& r, ReportEntry& e) {
    for (int32_t id : r.HeroIds)
      if (const HeroData* hero = LocalHero(id)) e.AddLine(FormatText(243, hero->Name));
    // Set last, and only if a local hero gave a line; a record with none but the rival's heroes
    // therefore stays untitled.
    if (!e.lines.empty()) e.title = FormatText(242);
  }

  // The areas where a monster was made (its name) or a treasure placed.
  void AreaList(const Report::IdList& areas, int32_t title, int32_t line, bool monsters, ReportEntry& e) {
    // Set before the loop, so the entry is kept even when no area gives a line.
    e.title = FormatText(title);
    for (int32_t id : areas) {
      // The row itself is read below, so the index needs its own check here; RowName guards only
      // the monster or treasure index. A bad area id is skipped, not shown as "none".
      if (id < 0 || size_t(id) >= rule_.areas.size()) continue;
      const AreaRec& area = rule_.areas[size_t(id)];
      const std::string& what =
          monsters ? RowName(rule_.monsters, area.MonsterID->value) : RowName(rule_.treasures, area.Item->value);
      e.AddLine(FormatText(line, *area.Name, what));
    }
  }

  // The first argument of the command in the effect of each miracle in
  // play that the flags mark, when it is not 0.
  template <class Line>
  void MiracleLines(const Report::MiracleFlags& flags, int32_t command, Line line) {
    // Row 0 is passed over, and the loop ends at the shorter of the flags and the table, so a
    // difference in size can't lead outside either.
    for (size_t m = 1; m < flags.size() && m < rule_.miracles.size(); ++m) {
      int32_t v = 0;
      if (flags[m] == 0 || !rule_.miracles[m].InPlay()) continue;
      // False also for a malformed script, so such a miracle simply gives no line.
      if (ReadEffectArg(*rule_.miracles[m].Effect, command, v) && v != 0) line(*rule_.miracles[m].Name, v);
    }
  }

  void MonsterBattle(const Report::TBtlMonster& r, ReportEntry& e) {
    const PartyData* party = LocalParty(r.PartyId);
    if (!party) return;
    const std::string& area = AreaName(r.Area);
    const std::string& monster = RowName(rule_.monsters, r.MonsterId);
    e.title = FormatText(248, area, party->Name, monster);
    e.AddLine(FormatText(249, area, party->Name, monster));
    // Lists the argument of each marked miracle by name. The support figure of the record follows
    // as a line of its own and isn't summed up here.
    MiracleLines(r.Miracle, kCmdSupport,
                 [&](const std::string& name, int32_t v) { e.AddLine(FormatText(250, name, party->Name, v)); });
    if (r.Support != 0) e.AddLine(FormatText(251, area, party->Name, r.Support));
    for (const BtlRound& round : r.Rounds) {
      e.AddLine(FormatText(252, round.Round));
      for (const BtlExchange& x : round.Exchanges) {
        const HeroData* hero = rule_.FindHero(uint32_t(x.Hero1Id));
        // Leaves out only this exchange; the heading of the round has already been added.
        if (!hero) continue;
        const std::string& skill = SkillName(x.SkillId);
        // Fallen refers to the loser: the monster after HeroWon, the hero after HeroLost. A draw
        // ignores it and has no damage, and any other result gives no line.
        if (x.Result == BtlExchange::HeroWon) {
          e.AddLine(FormatText(253, hero->Name, monster, skill, x.Roll1, x.Roll2, x.Damage), kYellow);
          if (x.Fallen) e.AddLine(FormatText(257, monster), kCyan);
        } else if (x.Result == BtlExchange::HeroLost) {
          e.AddLine(FormatText(254, hero->Name, monster, skill, x.Roll1, x.Roll2, x.Damage), kRed);
          if (x.Fallen) e.AddLine(FormatText(256, hero->Name), kCyan);
        } else if (x.Result == BtlExchange::MonsterDraw) {
          e.AddLine(FormatText(255, hero->Name, monster, skill, x.Roll1, x.Roll2));
        }
      }
    }
    if (r.Annihilated) e.AddLine(FormatText(258, party->Name), kCyan);
    if (r.SlayExp != 0) e.AddLine(FormatText(236, r.SlayExp), kYellow);
  }

  void PartyBattle(const Report::TBtlParty& r, ReportEntry& e) {
    // Index 0 is unused, so a side number serves directly as the index. FindParty is used without
    // an alignment test, since one of the two parties may belong to the other god.
    const PartyData* party[3] = {nullptr, rule_.FindParty(uint32_t(r.Side(1).PartyId)),
                                 rule_.FindParty(uint32_t(r.Side(2).PartyId))};
    if (!party[1] || !party[2]) return;
    // 3 - own swaps the sides: 1 gives 2 and 2 gives 1.
    const int32_t own = own_, other = 3 - own_;
    const std::string& area = AreaName(r.Area);
    e.title = FormatText(259, area, party[own]->Name, party[other]->Name);
    e.AddLine(FormatText(260, area, party[own]->Name, party[other]->Name));
    // Miracle and support lines come in side order, 1 then 2, whichever side is the local one.
    for (const int32_t s : {1, 2}) {
      const std::pair<int32_t, int32_t> commands[] = {{kCmdSupport, 261}, {kCmdInitiative, 262}, {kCmdRob, 263}};
      for (const auto& [command, text] : commands)
        MiracleLines(r.Side(s).Miracle, command, [&, text = text](const std::string& name, int32_t v) {
          e.AddLine(FormatText(text, name, party[s]->Name, v));
        });
    }
    for (const int32_t s : {1, 2}) {
      const Report::BtlSide& side = r.Side(s);
      // One nonzero value is enough, and the line then shows all three: 0, 5, 0 is printed in
      // full, 0, 0, 0 not at all.
      if (side.Support != 0 || side.Initiative != 0 || side.Rob != 0)
        e.AddLine(FormatText(264, area, party[s]->Name, side.Support, side.Initiative, side.Rob));
    }
    for (const BtlRound& round : r.Rounds) {
      e.AddLine(FormatText(round.InitiativeSide == localGod_ ? 265 : 266, round.Round));
      for (const BtlExchange& x : round.Exchanges) {
        const HeroData* hero[3] = {nullptr, rule_.FindHero(uint32_t(x.Hero1Id)), rule_.FindHero(uint32_t(x.Hero2Id))};
        if (!hero[1] || !hero[2]) continue;
        // The texts name the local side first, so names and rolls are picked by own and other.
        // With own = 2, Roll1 = 3 and Roll2 = 8 the line shows 8, then 3.
        const int32_t roll[3] = {0, x.Roll1, x.Roll2};
        const std::string& ownHero = hero[own]->Name;
        const std::string& otherHero = hero[other]->Name;
        const std::string& skill = SkillName(x.SkillId);
        // The draw must be tested first: below it, Result is compared with the local god's number,
        // and every other value is written as a loss.
        if (x.Result == BtlExchange::PartyDraw) {
          e.AddLine(FormatText(269, ownHero, otherHero, skill, roll[own], roll[other]));
        } else if (x.Result == localGod_) {
          e.AddLine(FormatText(267, ownHero, otherHero, skill, roll[own], roll[other], x.Damage), kYellow);
          if (x.Fallen) e.AddLine(FormatText(271, otherHero), kCyan);
        } else {
          e.AddLine(FormatText(268, ownHero, otherHero, skill, roll[own], roll[other], x.Damage), kRed);
          if (x.Fallen) e.AddLine(FormatText(270, ownHero), kCyan);
        }
      }
    }
    const Report::BtlSide& ownSide = r.Side(own);
    const Report::BtlSide& otherSide = r.Side(other);
    // A RobbedItem of 0 means no treasure and gives no line; row 0 of the treasures can't be
    // reported this way.
    if (ownSide.RobbedItem != 0) e.AddLine(FormatText(272, RowName(rule_.treasures, ownSide.RobbedItem)), kCyan);
    if (otherSide.RobbedItem != 0) e.AddLine(FormatText(273, RowName(rule_.treasures, otherSide.RobbedItem)), kCyan);
    if (ownSide.Annihilated) e.AddLine(FormatText(274, party[own]->Name), kCyan);
    if (otherSide.Annihilated) e.AddLine(FormatText(275, party[other]->Name), kCyan);
    // Experience is shown for the local side only, unlike treasures and annihilation.
    if (ownSide.Exp != 0) e.AddLine(FormatText(236, ownSide.Exp), kYellow);
  }

  // The title and first line of a quest of the kind (0 to 2).
  const PartyData* Quest(int32_t partyId, int32_t kind, ReportEntry& e) {
    // A null result tells the caller to add nothing. The title is then still empty, so the whole
    // record drops out.
    const PartyData* party = LocalParty(partyId);
    if (!party) return nullptr;
    e.title = FormatText(276, party->Name, QuestKindName(kind));
    e.AddLine(FormatText(277, party->Name, QuestKindName(kind)));
    return party;
  }

  void Service(const Report::TQuestService& r, ReportEntry& e) {
    if (Quest(r.PartyId, 0, e))
      e.AddLine(FormatText(278, AreaName(r.AreaId), RowName(rule_.facilities, r.Facility), SideName(r.NewAlign)),
                kYellow);
  }

  // The side named is the party's present Align, where Service takes NewAlign from the record.
  void Mission(const Report::TQuestMission& r, ReportEntry& e) {
    if (const PartyData* party = Quest(r.PartyId, 1, e))
      e.AddLine(FormatText(279, AreaName(r.AreaId), SideName(party->Align)), kYellow);
  }

  void Adventure(const Report::TQuestAdventure& r, ReportEntry& e) {
    if (Quest(r.PartyId, 2, e)) e.AddLine(FormatText(280, RowName(rule_.treasures, r.ItemId)), kYellow);
  }

  // Uses FindParty and not LocalParty, so the items of the other god's parties are reported too.
  void ItemsFired(const Report::TItemInvoke& r, ReportEntry& e) {
    const PartyData* party = rule_.FindParty(uint32_t(r.PartyId));
    if (!party) return;
    e.title = FormatText(281, party->Name);
    for (int32_t item : r.ItemIds) e.AddLine(FormatText(282, party->Name, RowName(rule_.treasures, item)));
  }

  void Miracles(const Report::TMiracle& r, ReportEntry& e) {
    e.title = FormatText(283);
    // The values in Applied are compared with the ID in the god's row, not with localGod_ itself.
    const int32_t localId = rule_.GetGod(localGod_).ID->value;
    for (const auto& [key, god] : r.Applied) {
      // The key packs the miracle in the high 16 bits and the area in the low 16: 0x00030012 is
      // miracle 3 on area 18. The unsigned cast keeps a set top bit from being spread by the
      // shift.
      const auto miracle = int32_t(uint32_t(key) >> 16);
      const int32_t area = key & 0xFFFF;
      e.AddLine(FormatText(284, RowName(rule_.gods, god), AreaName(area), RowName(rule_.miracles, miracle)),
                god == localId ? kYellow : kRed);
    }
  }

  // An id outside the appellation table still gives a line, with text 43 as its name.
  void Appellations(const Report::TAppellation& r, ReportEntry& e) {
    const PartyData* party = LocalParty(r.PartyId);
    if (!party) return;
    e.title = FormatText(285, party->Name);
    for (int32_t id : r.AppellationIds) e.AddLine(FormatText(286, party->Name, RowName(rule_.appellations, id)));
  }

  // Held by reference, so the builder must not outlive the rule object.
  Rule& rule_;
  int32_t align_;
  int32_t localGod_;
  int32_t own_;
};

}  // namespace

std::vector<ReportEntry> MakeReportEntries(Rule& rule, int32_t localGod) {
  std::vector<ReportEntry> entries;
  ReportBuilder builder(rule, localGod);
  for (const auto& record : rule.report->Records()) {
    ReportEntry entry;
    // The number of entries kept so far, so dropped records leave no gap: of three records with
    // the second dropped, the others get 0 and 1. The link to the record itself is reportId.
    entry.index = uint32_t(entries.size());
    entry.reportId = record->ID;
    builder.Build(*record, entry);
    if (!entry.title.empty()) entries.push_back(std::move(entry));
  }
  return entries;
}
