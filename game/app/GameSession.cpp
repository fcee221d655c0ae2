/*
 * Drives a running game one frame at a time: Update takes the peer's messages, lets the rule
 * object step and, when the step reports a new phase, does that phase's work, such as autosaving,
 * preparing the computer players or merging the peer's plan. Planning ends through CommitPlan,
 * which sets a god's PlanDone flag; the local commit also makes the computer plan or sends the
 * plan to the peer. A received plan is stored at once but parsed only at resolution, and nextSeed_
 * carries the host's random seed to that same point.
 */
#include "game/app/GameSession.h"

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVRandom.h"
#include "engine/db/ZEVDBMng.h"
#include "game/app/NetExchangeFile.h"
#include "game/app/NetMessage.h"
#include "game/app/SaveFiles.h"
#include "game/rules/Rule.h"
#include "game/rules/TurnPhase.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

constexpr const char* kPlanRoot = "send";

// Texts of the message window, and why the game left.
constexpr int32_t kTextPeerGone = 130;
constexpr int32_t kTextChat = 182;
constexpr int32_t kTextPlanArrived = 183;
constexpr int32_t kTextPowerWon = 184;
constexpr int32_t kTextLastTurnLead = 185;
constexpr int32_t kTextLastTurnDraw = 186;
constexpr int32_t kTextSaveFailed = 391;
constexpr int32_t kTextPlanRefused = 392;

constexpr uint32_t kSoundPlanning = 2;

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

}  // namespace

GameSession::GameSession(const GameSettings& settings, TextSource texts, GameView& view, GameLink* link)
    : settings_(settings),
      texts_(std::move(texts)),
      view_(view),
      link_(link),
      rule_(std::make_unique<Rule>(settings.options)),
      otherAi_(*this),
      localAi_(*this) {
  // OtherGod computes 3 - side, which gives the opposite god only for 1 and 2.
  if (settings_.localSide != 1 && settings_.localSide != 2)
    ZEV_THROW(kExcInvalidRecord, "不正な陣営(side=%d)", settings_.localSide);
  if (IsNetworkGame() && !link_) ZEV_THROW(kExcInvalidRecord, "通信の相手がない(mode=%d)", settings_.playMode);
  MakeGameFolders();
  rule_->InitScenario();
  SetControllers();
  view_.SetLocalSide(settings_.localSide);
  view_.UpdateStatusPanel();
  view_.UpdatePowerPanel();
  view_.UpdateMapColor();
  if (World().Phase->value == PhaseStartTurn) SaveContinue();
}

GameSession::~GameSession() { ZEVDBMng::GetInstance().DeleteTreeIfThere(kPlanRoot); }

// God 0 is planned by nobody. otherAi_ gets a god only in a local game, while localAi_ gets one in
// both modes because CommitPlan uses it for the local player's leftover parties.
void GameSession::SetControllers() {
  const GodController remote = IsNetworkGame() ? ControllerRemote : ControllerComputer;
  rule_->GetGod(0).controller = ControllerNone;
  rule_->GetGod(LocalGod()).controller = ControllerLocal;
  rule_->GetGod(OtherGod()).controller = remote;
  if (remote == ControllerComputer) otherAi_.SetGod(OtherGod());
  localAi_.SetGod(LocalGod());
}

void GameSession::CommitPlan(int32_t god) {
  GodRec& g = rule_->GetGod(god);
  if (g.PlanDone) return;
  if (g.controller == ControllerLocal) {
    localAi_.Prepare();
    localAi_.PlanAutoMoves();
    if (IsNetworkGame()) {
      SendPlan(god);
    } else {
      otherAi_.PlanTurn();
      // The computer's plan ends with its own commit; a god it could not
      // plan at all must not hold the turn up for ever.
      CommitPlan(OtherGod());
    }
  }
  // Set last, so an exception while planning or sending leaves the god uncommitted.
  g.PlanDone = 1;
}

void GameSession::SendPlan(int32_t god) {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  db.DeleteTreeIfThere(kPlanRoot);
  try {
    rule_->WritePlan(god);
    db.DumpText(NetExchangeFile::kSendPlan, kPlanRoot);
  } catch (...) {
    db.DeleteTreeIfThere(kPlanRoot);
    throw;
  }
  db.DeleteRecord(kPlanRoot, false);
  const std::vector<uint8_t> plan = NetExchangeFile::ReadBytes(NetExchangeFile::kSendPlan);
  uint32_t seed = 0;
  if (settings_.playMode == PlayHost) {
    // Adding 1 keeps 0 free to mean no seed: a remainder of 0 gives 1 and 99999 gives 100000. The
    // host keeps the number it sends, so both machines can seed alike.
    seed = static_cast<uint32_t>(ZEVRandom::Next() % 100000 + 1);
    nextSeed_ = seed;
  }
  // No loopback: ReadGame accepts a plan only from the remote god, so an own copy would be
  // refused.
  link_->Send(NetMessage::Game(kGamePlan, static_cast<uint32_t>(god), seed, plan.data(), plan.size()), true);
}

void GameSession::SendChat(const std::string& text) {
  if (!IsNetworkGame() || text.empty()) return;
  link_->Send(NetMessage::GameChat(static_cast<uint32_t>(LocalGod()), text), false);
}

bool GameSession::Update() {
  if (leaving_) return false;
  if (IsNetworkGame()) {
    // Messages come before the step, so a plan that has just arrived already counts in this frame.
    if (!ReceiveMessages()) return false;
    if (link_->PlayerCount() <= 1) {
      ZEV_LOG(LOG_SYSTEM_M, "通信相手がいなくなった");
      leaveReason_ = GetText(kTextPeerGone);
      return false;
    }
  }
  if (!rule_->Step()) return true;
  return ReactToPhase(World().Phase->value);
}

// Handles messages strictly in arrival order. The link is asked for another only when pending_ is
// empty, so one early plan holds back whatever follows it, chat included, until CanTakePlan allows
// it.
bool GameSession::ReceiveMessages() {
  GameReceiver receiver;
  receiver.localGod = static_cast<uint32_t>(LocalGod());
  receiver.remoteGod = static_cast<uint32_t>(OtherGod());
  receiver.joiner = settings_.playMode == PlayJoin;
  for (;;) {
    if (pending_.empty()) {
      GameMessage message;
      const GameReceive got = link_->ReceiveGame(receiver, &message);
      if (got == GameReceive::None) return true;
      if (got == GameReceive::BadPlan) return EndNetworkGame("相手の計画メッセージが不正");
      pending_.push_back(std::move(message));
    }
    // TakeMessage returns false both for a message that must wait and for a game that has ended;
    // leaving_ tells them apart.
    if (!TakeMessage(pending_.front())) return !leaving_;
    pending_.pop_front();
  }
}

bool GameSession::CanTakePlan(int32_t god) {
  const GodRec& g = rule_->GetGod(god);
  return World().Phase->value == PhasePlanning && g.controller == ControllerRemote && !g.PlanDone;
}

bool GameSession::TakeMessage(const GameMessage& message) {
  const auto god = static_cast<int32_t>(message.senderGod);
  if (message.type == kGameChat) {
    view_.ShowNotice(StrFormat(GetText(kTextChat).c_str(), GodName(god), message.chat));
    return true;
  }
  if (!CanTakePlan(god)) return false;
  try {
    NetExchangeFile::StoreBytes(NetExchangeFile::kReceivedPlan, message.payload);
  } catch (const ZEVException&) {
    return EndNetworkGame("受信した計画を保存できない");
  }
  // A plan that reaches the host carries 0, which leaves the seed it drew in SendPlan untouched.
  if (message.seed != 0) nextSeed_ = message.seed;
  // The remote controller skips the local branch, so this merely sets PlanDone, and a second plan
  // this turn has to wait.
  CommitPlan(god);
  view_.ShowNotice(StrFormat(GetText(kTextPlanArrived).c_str(), GodName(god)));
  return true;
}

bool GameSession::ReactToPhase(int32_t phase) {
  switch (phase) {
    case PhaseStartTurn:
      if (!SaveContinueOrEnd()) return false;
      break;
    case PhasePlanning:
      if (!IsNetworkGame()) otherAi_.Prepare();
      localAi_.Prepare();
      view_.PlaySound(kSoundPlanning);
      break;
    case PhaseResolution:
      if (IsNetworkGame() && !MergeRemotePlans()) return false;
      // Seeding follows the merge and happens once per exchanged seed; with 0, as in a local game,
      // the random sequence just runs on.
      if (nextSeed_ != 0) {
        ZEVRandom::Seed(nextSeed_);
        nextSeed_ = 0;
      }
      break;
    default:
      break;
  }
  view_.UpdateStatusPanel();
  if (phase == PhasePlanning || phase == PhaseGameOver) {
    view_.UpdatePowerPanel();
    view_.UpdateMapColor();
    view_.BuildReports();
    view_.UpdatePartyWarning();
    if (phase == PhasePlanning) view_.SetTurnEnded(false);
    if (phase == PhaseGameOver) AnnounceGameOver();
  }
  return true;
}

bool GameSession::MergeRemotePlans() {
  for (int32_t god = 1; god <= 2; ++god) {
    if (rule_->GetGod(god).controller != ControllerRemote) continue;
    try {
      MergeRemotePlan(god);
    } catch (const ZEVException& e) {
      ZEVDBMng::GetInstance().DeleteTreeIfThere(kPlanRoot);
      return EndNetworkGame(StrFormat(GetText(kTextPlanRefused).c_str(), e.message));
    }
  }
  return true;
}

void GameSession::MergeRemotePlan(int32_t god) {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  db.DeleteTreeIfThere(kPlanRoot);
  ZEVDBParseError error;
  // Load reports a bad file by its return value; raising here sends it down the same path as an
  // error from MergePlan, the catch in MergeRemotePlans.
  if (!NetExchangeFile::Load(NetExchangeFile::kReceivedPlan, "", kPlanRoot, &error, kMaxPlanBytes))
    ZEV_THROW(error.code, "計画ファイルが不正(fname=%s, line=%d: %s)", error.file.c_str(), error.line,
              error.message.c_str());
  rule_->MergePlan(god);
  db.DeleteRecord(kPlanRoot, false);
}

void GameSession::AnnounceGameOver() {
  const int32_t side = Rule::GetPowerSide();
  // Ending before the last turn means a win by power: turn 12 of 30 takes this branch. On the last
  // turn, a leading god with ID 0 means a draw.
  if (World().Turn->value < World().MaxTurn->value)
    view_.ShowNotice(StrFormat(GetText(kTextPowerWon).c_str(), GodName(side)));
  else if (rule_->GetGod(side).ID->value == 0)
    view_.ShowNotice(GetText(kTextLastTurnDraw));
  else
    view_.ShowNotice(StrFormat(GetText(kTextLastTurnLead).c_str(), GodName(side)));
}

bool GameSession::EndNetworkGame(const std::string& why) {
  ZEV_LOG(LOG_ERROR_M, "通信対戦を終了(%s)", why.c_str());
  view_.ShowNotice(why);
  leaveReason_ = why;
  leaving_ = true;
  return false;
}

std::string GameSession::GodName(int32_t god) { return *rule_->GetGod(god).Name; }

bool GameSession::SaveContinueOrEnd() {
  if (!IsNetworkGame()) {
    SaveContinue();
    return true;
  }
  try {
    SaveContinue();
  } catch (const ZEVException& e) {
    return EndNetworkGame(StrFormat(GetText(kTextSaveFailed).c_str(), e.message));
  }
  return true;
}

void GameSession::SaveContinue() {
  // Must come first: the dump writes the SCENARIO tree, which would otherwise hold older heroes
  // and parties.
  rule_->WriteScenarioHeroesAndParties();
  ZEVDBMng::GetInstance().DumpText(kContinueFile, "userdb.SCENARIO");
}
