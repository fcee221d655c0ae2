#pragma once
// The set-up screen: the player picks a scenario or a saved game, the side
// and the two options, and starts the game. In a network game the host
// chooses and the joining player connects and receives the choices as
// set-up messages; both chat, and the host's start message starts the same
// game on both machines. Starting loads the chosen file as the game's
// scenario ("userdb") and asks for the game scene.
//
// Owns the lists of scenarios and saved games found at its start, the entry
// received from the host, its tool tip and the list-kind popup; everything
// else it shows lives in its UIs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ZEVScene.h"
#include "game/app/GameSettings.h"
#include "game/app/NetMessage.h"
#include "game/app/ScenarioEntry.h"
#include "game/screen/ListPopup.h"
#include "game/screen/MessageLog.h"
#include "game/screen/ToolTip.h"

class SetupScene : public ZEVScene {
 public:
  enum StateBit : uint32_t {
    kConnectPressed = 1u << 0,  // the joining player asked to connect
    kConnected = 1u << 1,
    kPeerReady = 1u << 2,  // the joining player pressed start
    kStart = 1u << 3,
  };
  enum WidgetId : uint32_t {
    kHeaderText = 70,
    kListHeading = 72,
    kListKindButton = 74,
    kList = 75,
    kRow = 76,
    kRowTitle = 77,
    kRowVersion = 78,
    kRowTurns = 79,
    kRowDate = 80,
    kCommentFrame = 81,
    kCommentText = 82,
    kEntryName = 83,
    kAddressEdit = 84,
    kConnectButton = 85,
    kCancelButton = 86,
    kSideGroup = 87,
    kSide1Radio = 88,
    kSide2Radio = 89,
    kOption0Check = 91,
    kOption1Check = 92,
    kStartButton = 93,
    kBackButton = 94,
    kPopupRow = 28,
  };
  enum ModelNo : uint32_t {
    kHeaderModel = 3,
    kListModel = 4,
    kRowModel = 5,
    kCommentModel = 6,
    kConnectModel = 7,
    kSideModel = 8,
    kOptionsModel = 9,
    kButtonsModel = 10,
    kLogModel = MessageLog::kModel,
  };
  static constexpr uint32_t kLogLines = MessageLog::kKeptLines;
  static constexpr size_t kLogLineBytes = 255;
  static constexpr uint32_t kAddressBytes = 255;
  // The red line of a game that could not start (one %s: why).
  static constexpr uint32_t kTextStartFailed = 394;
  // Set-up messages taken in one frame at most; a flood waits its turn.
  static constexpr int kMessagesPerFrame = 32;
  // The largest scenario or saved game read.
  static constexpr size_t kMaxEntryBytes = 32u << 20;

  // Which of the buttons that depend on the state may be pressed.
  struct Buttons {
    bool start;
    bool connect;
    bool cancel;
  };
  static Buttons EnabledButtons(PlayMode mode, bool entrySelected, int32_t side, uint32_t state, bool addressTyped);

  // Reads the world header of a scenario or saved game through the
  // restricted parse under "tmpdb". False, with a log line naming the file,
  // when it cannot be read; nothing of it is then left in the data base.
  static bool ReadScenarioInfo(const std::string& file, ScenarioEntry* entry);
  // The entries of the files matching folder\pattern, sorted by file name;
  // unreadable files are left out, their names added to `skipped`.
  static std::vector<std::unique_ptr<ScenarioEntry>> ScanFiles(const std::string& folder, const std::string& pattern,
                                                               std::vector<std::string>* skipped);

  SetupScene() = default;
  ~SetupScene() override;

  void OnStart() override;
  void OnEnd() override;
  void OnUpdate() override;
  void OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) override;
  void OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  uint32_t State() const { return state_; }
  const ScenarioEntry* Selected() const { return selected_; }
  uint32_t ListKind() const { return listKind_; }
  const std::vector<std::unique_ptr<ScenarioEntry>>& Shown() const;

 private:
  // Adds a line to the message log in the colour; a text longer than a line
  // holds is cut on a character boundary.
  void AddLogLine(uint32_t color, const std::string& text);
  PlayMode Mode() const;
  bool IsNetwork() const { return Mode() != PlayLocal; }

  void OpenLayers();
  void WidenToWindow(uint32_t model);
  void FillList();
  void SelectEntry(const ScenarioEntry* entry);
  void SetSide(int32_t side);
  void SetOption(uint32_t bit, bool on);
  void UpdateStartButton();
  void OnClick(ZEVUI* ui);
  void OpenListKindPopup(const ZEVUI& button);
  void ChooseListKind(uint32_t kind);

  // The session, one step a frame; whether it runs.
  bool DriveSession();
  void OnConnected();
  // Connection, readiness, selection and side gone.
  void LoseConnection();
  // Ends a network session that cannot go on, with a red line saying why.
  void EndSession(const std::string& why);
  void ReceiveMessages();
  void Handle(const SetupMessage& message);
  void TakeScenario(const std::vector<uint8_t>& bytes);
  void TakeSide(const uint32_t (&words)[3]);
  void TakeStart(uint32_t seed);
  void StartGame();

  void Send(const std::vector<uint8_t>& message, bool loopback);
  void SendScenarioFile();
  void SendSide();
  void SendValue(SetupMsgType type, uint32_t value);
  void SendStart();
  // The line under the own name to both machines (the own copy loops back).
  void SendChat(const std::string& line);

  void ClearEntries();

  std::vector<std::unique_ptr<ScenarioEntry>> scenarios_;
  std::vector<std::unique_ptr<ScenarioEntry>> saves_;
  const ScenarioEntry* selected_ = nullptr;
  ScenarioEntry received_;
  uint32_t state_ = 0;
  uint32_t logCount_ = 0;
  std::unique_ptr<ToolTip> toolTip_;
  ListPopup listKindPopup_;
  bool popupOpen_ = false;
  uint32_t listKind_ = 0;  // 0 scenarios, 1 saved games
  bool awaitingOwnStart_ = false;
  bool listenFailureShown_ = false;
};
