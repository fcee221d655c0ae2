#include "game/autoplay/RuleHash.h"

#include "game/ai/AIRuleAccess.h"

namespace {

// FNV-1a taken a 32-bit value at a time (a text a byte at a time), each
// step folding the product's high half into its low half so that every bit
// of a value reaches the whole digest. Values go in as numbers, not as bytes
// in memory, so the digest does not depend on the machine's byte order.
class Digest {
 public:
  void Add(uint32_t v) { Mix(v); }
  void Add(int32_t v) { Mix(uint32_t(v)); }
  void Add(const std::string& s) {
    Mix(uint32_t(s.size()));
    for (unsigned char c : s) Mix(c);
  }
  template <class List>
  void AddList(const List& list) {
    Add(uint32_t(list.size()));
    for (auto v : list) Add(v);
  }
  uint64_t Value() const { return h_; }

 private:
  void Mix(uint32_t v) {
    h_ = (h_ ^ v) * 1099511628211ull;
    h_ ^= h_ >> 32;
  }

  uint64_t h_ = 14695981039346656037ull;
};

void AddHero(Digest& d, const HeroData& h) {
  d.Add(h.ID);
  d.Add(h.Align);
  d.Add(h.Name);
  d.Add(h.Race);
  d.Add(h.Job);
  d.Add(h.HP);
  d.Add(h.MaxHP);
  d.Add(h.Level);
  d.Add(h.Exp);
  d.Add(h.Age);
  d.Add(h.RetireAge);
  d.Add(h.Gender);
  d.Add(h.Quest);
  d.Add(h.Charisma);
  d.Add(h.Character);
  d.AddList(h.Nature);
  d.AddList(h.Capability);
  d.AddList(h.Skill);
  d.AddList(h.Miracle);
  d.Add(h.PartyId);
}

void AddParty(Digest& d, const PartyData& p) {
  d.Add(p.ID);
  d.Add(p.Align);
  d.Add(p.Name);
  d.Add(p.Area);
  d.Add(p.Order);
  d.Add(p.Tie);
  d.AddList(p.Member);
  d.AddList(p.Item);
  d.AddList(p.Miracle);
  d.AddList(p.Appellation);
  d.Add(p.Age);
  d.Add(p.BtlCount);
  d.Add(p.KillCount);
  d.Add(p.ServiceCount);
  d.Add(p.MissionCount);
  d.Add(p.AdventureCount);
  d.AddList(p.SlayCount);
  d.AddList(p.AreaMove);
  d.Add(p.Option);
  d.Add(p.MemberLimit);
  d.Add(uint32_t(p.Moved));
}

}  // namespace

uint64_t RuleHash::Of(Rule& rule) {
  Digest d;
  d.Add(WorldPower());
  d.Add(WorldTurn());
  d.Add(WorldPhase());
  d.Add(WorldMaxTurn());
  for (int32_t g = 0; g < GodCount(rule); ++g) {
    const GodRec& god = rule.GetGod(g);
    d.Add(Val(god.ReliPt));
    d.Add(Val(god.Level));
    d.Add(Val(god.PartyPt));
    d.Add(uint32_t(god.PlanDone));
  }
  for (int32_t a = 0; a < AreaCount(rule); ++a) {
    const AreaRec& area = rule.GetArea(a);
    if (Val(area.Color) == 0) continue;
    d.Add(Val(area.Align));
    d.Add(Val(area.Scale));
    d.Add(Val(area.Secure));
    d.Add(Val(area.Item));
    d.Add(Val(area.MonsterID));
    d.Add(Val(area.MonsterHP));
    d.AddList(area.PartyIds);
  }
  for (const std::vector<int32_t>* array : ScenarioArrays()) d.AddList(*array);
  for (const auto& hero : Heroes(rule)) AddHero(d, *hero);
  for (const auto& party : Parties(rule)) AddParty(d, *party);
  return d.Value();
}
