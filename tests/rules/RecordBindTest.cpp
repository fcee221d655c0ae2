// Hero, party and god records written by the binds and read back through
// the text writer and the parser, as plans and saves move them.
#include "engine/db/ZEVDBMng.h"
#include "game/rules/RecordBind.h"
#include "tests/rules/RuleTestSupport.h"

namespace {

using Result = std::pair<int32_t, std::string>;

// Dumps the tree as text, deletes it and parses it back without a prefix.
void RoundTrip(const std::string& root) {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  db.DumpText("roundtrip.zdb", root);
  db.DeleteRecord(root, false);
  db.ParseFile("roundtrip.zdb", "");
}

HeroData FullHero() {
  HeroData h = RuleWorld::Hero(10042, 80);
  h.Name = "表示ソ能";  // trail bytes 0x5C
  h.Race = 2;
  h.Job = 3;
  h.HP = 17;
  h.MaxHP = 40;
  h.Level = 12;
  h.Exp = 99999999;
  h.Age = 33;
  h.RetireAge = 71;
  h.Gender = 1;
  h.Quest = 2;
  h.Charisma = 88;
  h.Character = 127;
  h.Nature[127] = 1;
  h.Capability[15] = -3;
  h.Skill[15] = 100;
  h.Miracle[31] = 1;
  return h;
}

PartyData FullParty() {
  PartyData p = RuleWorld::Party(40007, -80, 47, {20001, 20000});
  p.Name = "闇の一行";
  p.Tie = 100;
  p.Item = {3, 1};
  p.Order = -5;
  p.Miracle[1] = 1;
  p.Appellation[31] = 1;
  p.Age = 9;
  p.BtlCount = 8;
  p.KillCount = 7;
  p.ServiceCount = 6;
  p.MissionCount = 5;
  p.AdventureCount = 4;
  p.SlayCount[31] = 2;
  p.AreaMove[47] = 12;
  p.Option = 1;
  return p;
}

// Every value the records carry, the ID aside, is the same in both.
template <class Data>
void ExpectSameRecordFields(const Data& a, const Data& b) {
  for (const RecordField<Data>& f : FieldsOf<Data>()) {
    if (f.identity) continue;
    std::visit([&](auto m) { EXPECT_EQ(a.*m, b.*m) << f.key; }, f.member);
  }
}

TEST_F(RuleTest, HeroAndPartyRecordsSurviveTheTextForm) {
  const HeroData hero = FullHero();
  const PartyData party = FullParty();
  PartyData empty = RuleWorld::Party(30001, 80, 0, {});
  HeroBind::Save("send.SEND_HERO.Hero_00", hero);
  PartyBind::Save("send.SEND_PARTY.Party_00", party);
  PartyBind::Save("send.SEND_PARTY.Party_01", empty);
  GodBind::Create("send.SEND_GOD.God_00");
  GodBind god;
  god.Attach("send.SEND_GOD.God_00");
  god.Record<ZEVDBRecordNumber>("ReliPt").value = -99999999;
  god.Record<ZEVDBRecordNumber>("Level").value = 100;
  god.Record<ZEVDBRecordNumber>("PartyPt").value = 3;
  god.Detach();
  RoundTrip("send");

  HeroBind hb;
  hb.Attach("send.SEND_HERO.Hero_00");
  HeroData back;
  hb.Read(back);
  EXPECT_EQ(hb.Number("ID"), 10042);
  hb.Detach();
  ExpectSameRecordFields(back, hero);

  PartyBind pb;
  pb.Attach("send.SEND_PARTY.Party_00");
  PartyData partyBack;
  pb.Read(partyBack);
  EXPECT_EQ(pb.Number("ID"), 40007);
  pb.Detach();
  ExpectSameRecordFields(partyBack, party);

  // An empty member or treasure list is written as {0} and reads as empty.
  pb.Attach("send.SEND_PARTY.Party_01");
  EXPECT_EQ(std::vector<int32_t>(pb.Record<ZEVDBRecordNumberArray>("Member")), std::vector<int32_t>{0});
  PartyData emptyBack = RuleWorld::Party(0, 0, 5, {1});
  emptyBack.Item = {2};
  pb.Read(emptyBack);
  pb.Detach();
  EXPECT_TRUE(emptyBack.Member.empty());
  EXPECT_TRUE(emptyBack.Item.empty());

  god.Attach("send.SEND_GOD.God_00");
  EXPECT_EQ(god.Number("ReliPt"), -99999999);
  EXPECT_EQ(god.Number("Level"), 100);
  EXPECT_EQ(god.Number("PartyPt"), 3);
  god.Detach();
  ZEVDBMng::GetInstance().DeleteRecord("send", false);
}

TEST_F(RuleTest, BindsReleaseEachHandleOnceAndNamesMissingKeys) {
  HeroBind::Save("plan.Hero", FullHero());
  HeroBind bind;
  bind.Attach("plan.Hero");
  bind.Detach();
  EXPECT_EQ(Raised([&] { bind.Detach(); }), Result(kExcCreateFailed, "カウンタの下限(HIGH=FFFFFFFF)"));

  PartyBind::Create("plan.Party");
  ZEVDBMng::GetInstance().DeleteRecord("plan.Party.AreaMove", false);
  {
    PartyBind party;
    EXPECT_EQ(Raised([&] { party.Attach("plan.Party"); }),
              Result(kExcInvalidRecord, "指定したデータレコード名が未登録(rname=plan.Party.AreaMove)"));
  }
  // The keys attached before the missing one went back with the bind.
  for (const char* key : {"plan.Party.ID", "plan.Party.SlayCount"})
    EXPECT_EQ(ZEVDBMng::GetInstance().FindRecord(key, 0, true)->lockCount, 0u) << key;
  EXPECT_EQ(Raised([] { GodBind::Create("plan.Party"); }).first, 0);
  EXPECT_EQ(Raised([] { GodBind::Create("plan.Party"); }).first, kExcSyntax);
}

TEST_F(RuleTest, CopiesOfHeroesAndPartiesKeepTheirDerivedValues) {
  PartyData party = FullParty();
  party.Moved = 1;
  party.MiracleBonus[BonusRob] = -7;
  party.NatureSet = {4, 9};
  PartyData copy = party;
  EXPECT_EQ(copy.Moved, 1);
  EXPECT_EQ(copy.MiracleBonus[BonusRob], -7);
  EXPECT_EQ(copy.NatureSet, party.NatureSet);
  HeroData hero = FullHero();
  hero.Acted = 1;
  hero.Bonus[BonusHeal] = 9;
  HeroData other;
  other = hero;
  EXPECT_EQ(other.Acted, 1);
  EXPECT_EQ(other.Bonus[BonusHeal], 9);
}

// FNV-1a, 64 bits.
uint64_t Digest(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

// The plan and the save text of heroes and parties, pinned byte for byte:
// a change of the records' keys, order, kinds or values shows here.
TEST_F(RuleTest, PlanAndSaveTextsStayTheSameByteForByte) {
  auto rule = world.MakeRule();
  HeroData dark = FullHero();
  dark.ID = 20000;
  dark.Align = -80;
  rule->AddHero(20000, std::make_unique<HeroData>(dark));
  rule->AddHero(10042, std::make_unique<HeroData>(FullHero()));
  rule->AddParty(40007, std::make_unique<PartyData>(FullParty()));
  rule->AddParty(30001, std::make_unique<PartyData>(RuleWorld::Party(30001, 80, 0, {})));
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  rule->WritePlan(2);
  const std::string plan = db.DumpTextString("send");
  rule->WriteScenarioHeroesAndParties();
  const std::string save =
      db.DumpTextString("userdb.SCENARIO.SCE_HERO") + db.DumpTextString("userdb.SCENARIO.SCE_PARTY");
  EXPECT_EQ(Digest(plan), 0x6e5dc1ca207b9476ull) << plan.size() << " bytes: 0x" << std::hex << Digest(plan);
  EXPECT_EQ(Digest(save), 0xdcf660ed4e2c540aull) << save.size() << " bytes: 0x" << std::hex << Digest(save);
}

}  // namespace
