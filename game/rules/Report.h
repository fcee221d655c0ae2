#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVIDNo.h"
#include "game/rules/BtlRound.h"

// The turn's report records: every event of a start of turn or a resolution
// that the players should learn of. Records are kept in commit order until
// the next Clear; each takes its ID from the report's pool when committed.
class Report : public ZEVBase {
 public:
  enum ReportType : int32_t {
    HeroLevelUp = 1,
    HeroRetire = 2,
    MonsterMake = 3,
    ItemFind = 4,
    BtlMonster = 5,
    BtlParty = 6,
    QuestService = 7,
    QuestMission = 8,
    QuestAdventure = 9,
    ItemInvoke = 10,
    Miracle = 11,
    Appellation = 12,
  };

  struct TBase {
    explicit TBase(int32_t type) : Type(type) {}
    virtual ~TBase() = default;
    uint32_t ID = 0;  // 0 until committed
    int32_t Type;     // a ReportType
  };

  template <int32_t Code>
  struct TKind : TBase {
    static constexpr int32_t kType = Code;
    TKind() : TBase(Code) {}
  };

  using IdList = std::vector<int32_t>;
  using Pairs = std::vector<std::pair<int32_t, int32_t>>;
  using MiracleFlags = std::array<int32_t, 32>;  // index = miracle, entry 0 unused

  struct THeroLevelUp : TKind<HeroLevelUp> {
    int32_t HeroId = 0;
    int32_t MaxHPGain = 0;
    Pairs SkillGains;  // (skill index, gain), ascending by skill
    IdList Natures;    // natures gained, ascending
  };
  struct THeroRetire : TKind<HeroRetire> {
    IdList HeroIds;
  };
  struct TMonsterMake : TKind<MonsterMake> {
    IdList AreaIds;
  };
  struct TItemFind : TKind<ItemFind> {
    IdList AreaIds;
  };
  struct TBtlMonster : TKind<BtlMonster> {
    std::vector<BtlRound> Rounds;
    int32_t Area = 0;
    int32_t PartyId = 0;
    int32_t MonsterId = 0;
    int32_t Annihilated = 0;
    int32_t SlayExp = 0;
    MiracleFlags Miracle{};
    int32_t Support = 0;
  };
  struct BtlSide {
    int32_t PartyId = 0;
    int32_t Annihilated = 0;
    int32_t RobbedItem = 0;  // treasure this side took from the other
    int32_t Exp = 0;         // given to this side's party for the other side's fallen
    MiracleFlags Miracle{};
    int32_t Support = 0;
    int32_t Initiative = 0;
    int32_t Rob = 0;
  };
  struct TBtlParty : TKind<BtlParty> {
    std::vector<BtlRound> Rounds;
    int32_t Area = 0;
    std::array<BtlSide, 2> Sides{};  // side 1, then side 2
    BtlSide& Side(int32_t side) { return Sides[side == 1 ? 0 : 1]; }
    const BtlSide& Side(int32_t side) const { return Sides[side == 1 ? 0 : 1]; }
  };
  struct TQuestService : TKind<QuestService> {
    int32_t AreaId = 0;
    int32_t PartyId = 0;
    int32_t Facility = 0;
    int32_t NewAlign = 0;  // the facility's alignment after the quest
  };
  struct TQuestMission : TKind<QuestMission> {
    int32_t AreaId = 0;
    int32_t PartyId = 0;
    int32_t NewAlign = 0;  // the area's alignment after the quest
  };
  struct TQuestAdventure : TKind<QuestAdventure> {
    int32_t AreaId = 0;
    int32_t PartyId = 0;
    int32_t ItemId = 0;
  };
  struct TItemInvoke : TKind<ItemInvoke> {
    int32_t PartyId = 0;
    IdList ItemIds;
  };
  struct TMiracle : TKind<Miracle> {
    Pairs Applied;  // (key, god index); key = (miracle << 16) ^ (area & 0xFFFF)
    static int32_t Key(int32_t miracle, int32_t area) { return (miracle << 16) ^ (area & 0xFFFF); }
  };
  struct TAppellation : TKind<Appellation> {
    int32_t PartyId = 0;
    IdList AppellationIds;
  };

  Report() = default;
  ~Report() override;

  // Gives the record the pool's next ID and takes it over. When the pool is
  // empty (-2) the record is not taken and stays with the caller.
  void Commit(std::unique_ptr<TBase>& record);

  // Deletes every record; the next one committed gets ID 1 again.
  void Clear();

  const std::vector<std::unique_ptr<TBase>>& Records() const { return records; }

 private:
  std::vector<std::unique_ptr<TBase>> records;
  ZEVIDNo ids;
};
