#pragma once
// The rules-facing half of a running game, owned by the game scene: the rule
// object, the two computer players, who plans each god, the next seed, the
// work each new phase needs, the commit of a god's plan, the plan exchange
// with the peer and the autosave. It talks to the screen through a GameView
// and to the peer through a GameLink, so tests and tools run it without a
// window.
//
// Contract:
// - Owns the rule object, the two computer players and the game messages
//   that wait; borrows the view and the link, which must outlive it. Makes
//   "DATA\tmp" and "SAVE"; writes the autosave and the plan files.
// - GetRule, LocalPlayer and OtherPlayer stay valid as long as the session.
// - Locks: holds no record lock between calls; the plan tree "send" lives
//   only inside a commit or a merge (and is deleted, forced, when the
//   session goes).
// - Main thread only; the link's own thread never calls it.
// - The constructor raises -3 for a side other than 1 or 2 or a network game
//   without a link, and what loading the scenario raises. A peer's bad plan
//   or a lost peer never raises: Update returns false and the game leaves.
//   Writing a save or a plan raises what the data base and the files raise
//   (-4 for a file that cannot be written or read back).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ZEVBase.h"
#include "game/ai/AI.h"
#include "game/ai/AIHost.h"
#include "game/app/GameLink.h"
#include "game/app/GameSettings.h"
#include "game/app/GameView.h"

class Rule;

class GameSession : public ZEVBase, public AIHost {
 public:
  using TextSource = std::function<std::string(int32_t)>;

  static constexpr const char* kContinueFile = "SAVE\\continue.zdb";
  // A legal plan stays far below this.
  static constexpr size_t kMaxPlanBytes = 32u << 20;

  // Builds the rule object over the scenario or save now loaded as
  // "userdb", loads it and sets who plans each god. A game continued from a
  // save (phase 1) writes its autosave at once, so a named save made before
  // its first turn ends copies this game. The view and link are borrowed;
  // the link may be null in a local game.
  GameSession(const GameSettings& settings, TextSource texts, GameView& view, GameLink* link);
  ~GameSession() override;
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  Rule& GetRule() override { return *rule_; }
  std::string GetText(int32_t no) override { return texts_(no); }
  // Ends the god's planning; a god already done is left alone. For the
  // local player's god the computer first moves the parties left to it,
  // then plans the other god (local game) or the plan goes to the peer.
  void CommitPlan(int32_t god) override;

  // One frame: the peer's messages, one phase step and its work. False when
  // the game must leave for the title (the peer is gone or sent a plan that
  // cannot be used).
  bool Update();

  // Writes every hero and party into the scenario and the scenario to the
  // autosave, replacing it only once the new one is whole.
  void SaveContinue();

  // Leaves for the title at the next update: the request comes from inside
  // the screen (the system menu), which must not be deleted under itself.
  void RequestLeave() { leaving_ = true; }

  // The screen's sound effects go where the session's own go (the view).
  void PlaySound(uint32_t number) { view_.PlaySound(number); }

  // A chat line to both machines (the own copy comes back as an echo);
  // empty lines and local games send nothing.
  void SendChat(const std::string& text);

  // Why the game must leave for the title; empty while it goes on.
  const std::string& LeaveReason() const { return leaveReason_; }

  const GameSettings& Settings() const { return settings_; }
  int32_t LocalGod() const { return settings_.localSide; }
  int32_t OtherGod() const { return 3 - settings_.localSide; }
  uint32_t NextSeed() const { return nextSeed_; }
  AI& OtherPlayer() { return otherAi_; }
  AI& LocalPlayer() { return localAi_; }

 private:
  bool IsNetworkGame() const { return settings_.playMode != PlayLocal; }
  void SetControllers();
  void SendPlan(int32_t god);
  bool ReceiveMessages();
  // False when the message must wait: a plan is taken only while the
  // sender's god is planning this turn and not yet done.
  bool TakeMessage(const GameMessage& message);
  bool CanTakePlan(int32_t god);
  bool ReactToPhase(int32_t phase);
  // A network game cannot wait for an autosave that fails: it ends with the
  // reason, and the autosave of the turn before stays whole. A local game's
  // failure raises.
  bool SaveContinueOrEnd();
  bool MergeRemotePlans();
  void MergeRemotePlan(int32_t god);
  void AnnounceGameOver();
  // Logs and shows why, marks the game as leaving; false.
  bool EndNetworkGame(const std::string& why);
  std::string GodName(int32_t god);

  GameSettings settings_;
  TextSource texts_;
  GameView& view_;
  GameLink* link_;
  std::unique_ptr<Rule> rule_;
  AI otherAi_;
  AI localAi_;
  uint32_t nextSeed_ = 0;
  // Set once the network game cannot go on.
  bool leaving_ = false;
  std::string leaveReason_;
  // Game messages taken from the link that wait for their turn.
  std::deque<GameMessage> pending_;
};
