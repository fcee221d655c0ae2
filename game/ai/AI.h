#pragma once
// The computer player: plans a god's whole turn, or moves the parties a
// player left to it, from a snapshot of the rules' state, acting only through
// the rule object's planning operations.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "game/ai/AreaPlan.h"
#include "game/ai/GodPlan.h"
#include "game/ai/HeroPlan.h"
#include "game/ai/PartyPlan.h"

class AIHost;
class Rule;
struct PartyData;

class AI : public ZEVBase {
 public:
  explicit AI(AIHost& host);
  ~AI() override;
  AI(const AI&) = delete;
  AI& operator=(const AI&) = delete;

  int32_t GetGod() const { return god_; }
  void SetGod(int32_t god) { god_ = god; }

  // Snapshot.
  void Prepare();
  GodPlan* FindOwnGodPlan();
  GodPlan* FindRivalGodPlan();
  HeroPlan* FindHeroPlan(uint32_t heroId);
  GodPlan* AddGodPlan(int32_t godId);
  HeroPlan* AddHeroPlan(const HeroData* hero);
  PartyPlan* AddPartyPlan(const PartyData* party);
  void RefreshHeroPlan(HeroPlan& plan);
  void RefreshPartyPlan(PartyPlan& plan);

  // Turn planning and the moves of parties left to the computer.
  void PlanTurn();
  void PlanAutoMoves();

  // Evaluations.
  void CollectGodHeroes(const GodPlan& god, std::vector<HeroPlan*>& out);
  void CalcGodLevel(GodPlan& god);
  void CalcRaceJobWeights(GodPlan& god);
  void CalcSkillWeights(GodPlan& god);
  void CalcHeroValue(HeroPlan& hero);
  void ListJobCandidates(HeroPlan& hero);
  void CalcPartyHp(PartyPlan& party);
  void CalcPartyLevelFactor(PartyPlan& party);
  void CalcPartyStrength(PartyPlan& party);
  void CalcPartyTotalLevel(PartyPlan& party);
  void CalcPartyNeed(PartyPlan& party);
  void CalcPartyThreat(PartyPlan& party);
  void ListHeroMakeCandidates(GodPlan& god);
  void ListPartyLeaderCandidates(GodPlan& god);
  void ListPartyMemberCandidates(GodPlan& god, const PartyData& party);
  void ListPartyAreaCandidates(GodPlan& god);
  void ListPartyMiracleCandidates(PartyPlan& party);

  // Moves and routes.
  void CalcAreaDanger(PartyPlan& party);
  void CalcAreaDistances(PartyPlan& party);
  int32_t EvalArea(int32_t area, PartyPlan& party);
  void ListMoveCandidates(PartyPlan& party);
  void MakeRoute(PartyPlan& party, int32_t target);
  void TraceRoute(PartyPlan& party, int32_t area, int32_t distance);

  // The snapshot, for the game's own checks and the tests.
  const std::vector<std::unique_ptr<GodPlan>>& GodPlans() const { return godPlans_; }
  const std::vector<std::unique_ptr<AreaPlan>>& AreaPlans() const { return areaPlans_; }
  const std::vector<std::unique_ptr<HeroPlan>>& HeroPlans() const { return heroPlans_; }
  const std::vector<std::unique_ptr<PartyPlan>>& PartyPlans() const { return partyPlans_; }
  const std::vector<int32_t>& CharacterNatures() const { return characterNatures_; }

 private:
  Rule& rule() const;
  AreaPlan* FindAreaPlan(int32_t area);
  int32_t OwnSide() const;
  int32_t SideOf(const GodPlan& god) const;
  bool IsOwnSide(int32_t align) const;
  bool PlanStatistics(GodPlan*& own, GodPlan*& rival);
  void UseHolyAreaMiracles();
  void ChangeJobs();
  void MakeHeroes(GodPlan& own, const GodPlan& rival);
  void ReorganiseParties(GodPlan& own);
  void FillTrialParty(GodPlan& own, PartyData& trial);
  void ForecastOtherSides();
  void MoveOwnParty(PartyPlan& party);
  void MoveOwnParties(bool onlyLeftToComputer);
  void AssessSituations();
  void UsePartyMiracles(const GodPlan& own);
  void MakeParties(GodPlan& own);
  void RefreshMemberPlans(const PartyData& party);
  int32_t UsableJobChangeMiracle(int32_t job);

  AIHost& host_;
  int32_t god_ = 0;
  std::vector<std::unique_ptr<GodPlan>> godPlans_;
  std::vector<std::unique_ptr<AreaPlan>> areaPlans_;
  std::vector<std::unique_ptr<HeroPlan>> heroPlans_;
  std::vector<std::unique_ptr<PartyPlan>> partyPlans_;
  std::vector<int32_t> characterNatures_;
  // Plans of earlier snapshots, taken again by the next ones.
  std::vector<std::unique_ptr<HeroPlan>> spareHeroPlans_;
  std::vector<std::unique_ptr<PartyPlan>> sparePartyPlans_;
  std::vector<int32_t> frontier_;          // the areas CalcAreaDistances has labelled, in order
  std::vector<const PartyPlan*> enemies_;  // CalcAreaDanger's parties of the other sides
};
