/*
 * Runs the screen on which a local or two-machine game is set up, until the game scene takes over.
 * OnStart clears the state and lists the files; OnUpdate then drives the session, takes messages
 * and starts the game once kStart is set. Clicks and messages meet in state_, selected_ and the
 * side and options held by TarvoApp, from which UpdateStartButton derives the enabled buttons. The
 * host sends its choices, the joiner answers ready, and the host's start message also loops back,
 * so both machines pass through TakeStart with the same seed.
 */
#include "game/app/SetupScene.h"

#include "engine/core/StrFormat.h"
#include "engine/core/ZEVException.h"
#include "engine/core/ZEVFindFile.h"
#include "engine/core/ZEVLog.h"
#include "engine/core/ZEVRandom.h"
#include "engine/core/ZEVStringUtil.h"
#include "engine/core/ZEVSysConfig.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/graphics/ZEVWindow.h"
#include "engine/sound/ZEVMusic.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUICheck.h"
#include "engine/ui/ZEVUIEdit.h"
#include "engine/ui/ZEVUIList.h"
#include "engine/ui/ZEVUIMng.h"
#include "engine/ui/ZEVUIText.h"
#include "game/app/NetExchangeFile.h"
#include "game/app/Network.h"
#include "game/app/TarvoApp.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "game/screen/BaseWnd.h"
#include "game/screen/ChatInput.h"
#include "game/screen/MessageLog.h"
#include "game/screen/ScreenText.h"
#include "platform/common/WindowMessages.h"

namespace {

// Headers are read into this tree and deleted again, apart from "userdb", which StartGame fills
// for the game.
constexpr const char* kHeaderTree = "tmpdb";
constexpr const char* kScenarioTop = "SCENARIO";

constexpr uint32_t kInfoColor = 0xFF00FFFF;
constexpr uint32_t kErrorColor = 0xFFFF0000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kChosenColor = 0xFFF2D684;

constexpr uint32_t kSoundClick = 1;
constexpr uint32_t kSoundClose = 4;

// Resource texts.
constexpr uint32_t kTextModeTitle = 1;  // + play mode
constexpr uint32_t kTextScenarios = 6;
constexpr uint32_t kTextSaves = 7;
constexpr uint32_t kTextHostName = 13;
constexpr uint32_t kTextJoinerName = 14;
constexpr uint32_t kTextGreeting = 126;
constexpr uint32_t kTextHostGreeting = 127;
constexpr uint32_t kTextJoinerGreeting = 128;
constexpr uint32_t kTextConnected = 129;
constexpr uint32_t kTextConnectionLost = 130;
constexpr uint32_t kTextPeerReady = 131;
constexpr uint32_t kTextReady = 132;
constexpr uint32_t kTextStarting = 133;
constexpr uint32_t kTextVersionMismatch = 135;
constexpr uint32_t kTextAddress = 142;
constexpr uint32_t kTextTipSeparator = 287;
constexpr uint32_t kTextRowTip = 390;
constexpr uint32_t kTextConnectFailed = 393;
constexpr uint32_t kTextStartRefused = 395;
constexpr uint32_t kTextFileSkipped = 396;
constexpr uint32_t kTextScenarioRefused = 397;
constexpr uint32_t kTextListenFailed = 398;

ZEVUIMng& UI() { return ZEVUIMng::GetInstance(); }

// The widgets of the set-up's models are unique in their model.
ZEVUI* Widget(uint32_t model, uint32_t id) { return BaseWnd::FindDeep(UI().FindUI(model), id); }

// Gives null for a missing widget as well as for one of another class, so callers test the result.
template <class W>
W* WidgetAs(uint32_t model, uint32_t id) {
  return dynamic_cast<W*>(Widget(model, id));
}

void SetClickable(ZEVUI* widget, bool clickable) {
  if (widget) widget->SetState(kUIHitTest, clickable);
}

void SetChecked(uint32_t model, uint32_t id, bool on) {
  if (auto* check = WidgetAs<ZEVUICheck>(model, id)) check->Checked = on ? 1 : 0;
}

void PlaySound(uint32_t number) { ZEVMusic::GetInstance().Play(number); }

// The remainder is padded to two digits: 105 becomes "1.05".
std::string VersionText(int32_t version) { return StrFormat("%d.%02d", version / 100, version % 100); }

// The record is used without a test, so call this where a ZEVException is caught, as
// ReadScenarioInfo does.
int32_t HeaderNumber(const std::string& key) {
  return ZEVDBMng::GetInstance()
      .FindRecordAs<ZEVDBRecordNumber>(StrFormat("%s.SCENARIO.SCEWORLD.%s", kHeaderTree, key))
      ->value;
}

std::string HeaderText(const std::string& key) {
  return *ZEVDBMng::GetInstance().FindRecordAs<ZEVDBRecordString>(
      StrFormat("%s.SCENARIO.SCEWORLD.%s", kHeaderTree, key));
}

}  // namespace

SetupScene::~SetupScene() = default;

// Works from its arguments alone. The bit kPeerReady has two readings: on the host it means the
// joiner is ready and allows the start, on the joiner it means ready was already sent and blocks a
// second press. A joiner with an address typed and state 0 can connect but not cancel; with
// kConnectPressed set it is the reverse; with only kConnected set both are off.
SetupScene::Buttons SetupScene::EnabledButtons(PlayMode mode, bool entrySelected, int32_t side, uint32_t state,
                                               bool addressTyped) {
  const bool chosen = entrySelected && side != 0;
  bool start = false;
  if (mode == PlayLocal) start = chosen;
  if (mode == PlayHost) start = chosen && (state & kPeerReady);
  if (mode == PlayJoin) start = chosen && (state & kConnected) && !(state & kPeerReady);
  const bool join = mode == PlayJoin;
  return Buttons{start, join && addressTyped && !(state & (kConnectPressed | kConnected)),
                 join && (state & kConnectPressed) != 0};
}

// Loads the file into the temporary tree, copies the header values out and deletes the tree.
// *entry changes only on success.
bool SetupScene::ReadScenarioInfo(const std::string& file, ScenarioEntry* entry) {
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  // A failed load returns below without deleting, so anything it left in the tree is cleared
  // before the next one.
  db.DeleteTreeIfThere(kHeaderTree);
  ZEVDBParseError error;
  if (!NetExchangeFile::Load(file, kHeaderTree, kScenarioTop, &error, kMaxEntryBytes)) {
    ZEV_LOG(LOG_ERROR_M, "シナリオを読めない(fname=%s, %s)", file.c_str(), error.message.c_str());
    return false;
  }
  bool complete = true;
  try {
    // Filled apart from *entry, so that a missing record cannot leave the caller with half an
    // entry.
    ScenarioEntry read;
    read.path = file;
    read.name = HeaderText("Name");
    read.comment = ReplaceAll(ReplaceAll(ReplaceAll(HeaderText("Comment"), "\\r", "\r"), "\\n", "\n"), "\\t", "\t");
    read.version = HeaderNumber("Version");
    read.maxTurn = HeaderNumber("MaxTurn");
    read.turn = HeaderNumber("Turn");
    // These values are not kept; reading them makes a header that lacks one count as incomplete.
    for (const char* key : {"Type", "Power", "Phase"}) HeaderNumber(key);
    ZEVFindFile::GetFileTime(file.c_str(), &read.time);
    *entry = std::move(read);
  } catch (const ZEVException& e) {
    ZEV_LOG(LOG_ERROR_M, "シナリオの見出しがない(fname=%s, %s)", file.c_str(), e.message);
    complete = false;
  }
  db.DeleteTreeIfThere(kHeaderTree);
  return complete;
}

// A file whose header cannot be read goes into skipped with its path, and the scan continues. Each
// entry is a separate heap object, so its address stays the same when the vector moves, which
// selected_ relies on.
std::vector<std::unique_ptr<ScenarioEntry>> SetupScene::ScanFiles(const std::string& folder, const std::string& pattern,
                                                                  std::vector<std::string>* skipped) {
  std::vector<std::unique_ptr<ScenarioEntry>> entries;
  for (const plat::FoundFile& found : plat::FindFiles(folder + "\\" + pattern)) {
    if (found.isDirectory) continue;
    auto entry = std::make_unique<ScenarioEntry>();
    const std::string path = folder + "\\" + found.name;
    if (ReadScenarioInfo(path, entry.get()))
      entries.push_back(std::move(entry));
    else
      skipped->push_back(path);
  }
  return entries;
}

PlayMode SetupScene::Mode() const { return TarvoApp::Get().playMode; }

// Rows carry indexes into this list, so a change of listKind_ must be followed by FillList.
const std::vector<std::unique_ptr<ScenarioEntry>>& SetupScene::Shown() const {
  return listKind_ == 0 ? scenarios_ : saves_;
}

// The order matters: the files are scanned before FillList makes rows of them, and the layers are
// open before anything writes to their widgets. Side and options live in TarvoApp and outlast this
// scene, so they are set back here too.
void SetupScene::OnStart() {
  selected_ = nullptr;
  state_ = 0;
  logCount_ = 0;
  listKind_ = 0;
  awaitingOwnStart_ = false;
  listenFailureShown_ = false;
  popupOpen_ = false;
  toolTip_ = std::make_unique<ToolTip>();
  std::vector<std::string> skipped;
  scenarios_ = ScanFiles("SCENARIO", "sce_*.zdb", &skipped);
  saves_ = ScanFiles("SAVE", "save_*.zdb", &skipped);
  OpenLayers();
  FillList();
  SelectEntry(nullptr);
  SetSide(0);
  SetOption(kOptionNoFacilityPower, false);
  SetOption(kOptionNoRetirement, false);
  AddLogLine(kInfoColor, ScreenText(Mode() == PlayJoin ? kTextJoinerGreeting : kTextGreeting));
  if (Mode() == PlayHost) AddLogLine(kInfoColor, ScreenText(kTextHostGreeting));
  for (const std::string& file : skipped) AddLogLine(kErrorColor, FormatText(kTextFileSkipped, file));
  const std::string notice = TarvoApp::Get().TakeNotice();
  if (!notice.empty()) AddLogLine(kErrorColor, notice);
}

// The joiner's side and options follow the host's messages, so their widgets take no clicks there.
// The address widgets are disabled in the other modes.
void SetupScene::OpenLayers() {
  for (uint32_t model :
       {kHeaderModel, kListModel, kCommentModel, kConnectModel, kSideModel, kOptionsModel, kButtonsModel, kLogModel})
    UI().OpenUI(model);
  WidenToWindow(kHeaderModel);
  WidenToWindow(kCommentModel);
  // The mode's value is added to the first title's number, so the title texts must stay in the
  // order of PlayMode.
  BaseWnd::SetTextNo(Widget(kHeaderModel, kHeaderText), kTextModeTitle + static_cast<uint32_t>(Mode()));
  const bool join = Mode() == PlayJoin;
  for (uint32_t id : {kAddressEdit, kConnectButton, kCancelButton})
    BaseWnd::SetDisabled(Widget(kConnectModel, id), !join);
  if (auto* address = WidgetAs<ZEVUIEdit>(kConnectModel, kAddressEdit)) address->MaxLength = kAddressBytes;
  for (uint32_t id : {kSide1Radio, kSide2Radio}) SetClickable(Widget(kSideModel, id), !join);
  for (uint32_t id : {kOption0Check, kOption1Check}) SetClickable(Widget(kOptionsModel, id), !join);
  const ZEVWindow& window = ZEVWindow::GetInstance();
  // The log goes to the lower right corner: in a window of 1280 by 720, a log of 400 by 200 moves
  // to 880, 520.
  if (ZEVUI* log = UI().FindUI(kLogModel))
    log->MoveTo(window.GetWidth() - log->Width(), window.GetHeight() - log->Height());
}

// The part and everything inside it grow by what the part lacks of the
// window's width.
void SetupScene::WidenToWindow(uint32_t model) {
  ZEVUI* part = UI().FindUI(model);
  if (!part) return;
  // A window of 1280 and a part of 1024 give 256; a window narrower than the part gives a negative
  // value and the right edges move in.
  const int32_t grow = ZEVWindow::GetInstance().GetWidth() - part->Width();
  std::vector<ZEVUI*> todo = {part};
  while (!todo.empty()) {
    ZEVUI* widget = todo.back();
    todo.pop_back();
    widget->right += grow;
    widget->OnResize();
    for (ZEVUI* child : widget->GetChildren()) todo.push_back(child);
  }
}

// Rebuilds the rows from the shown list and scrolls back to the top. It leaves selected_ alone;
// the caller decides whether the choice still stands.
void SetupScene::FillList() {
  BaseWnd::SetTextNo(Widget(kListModel, kListHeading), listKind_ == 0 ? kTextScenarios : kTextSaves);
  auto* list = WidgetAs<ZEVUIList>(kListModel, kList);
  if (!list) return;
  list->CloseChildren(kRowModel);
  const auto& entries = Shown();
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const ScenarioEntry& e = *entries[i];
    ZEVUI* row = list->Instantiate(kRowModel, i);
    if (ZEVUI* button = BaseWnd::FindDeep(row, kRow)) {
      // Events arrive with this button, not the row around it, and OnClick and OnUIEvent find the
      // entry by this number.
      button->UserData = i;
      BaseWnd::SetDisabled(button, Mode() == PlayJoin);
    }
    BaseWnd::SetText(BaseWnd::FindDeep(row, kRowTitle), listKind_ == 0 ? e.name : e.path);
    BaseWnd::SetText(BaseWnd::FindDeep(row, kRowVersion), VersionText(e.version));
    BaseWnd::SetText(BaseWnd::FindDeep(row, kRowTurns), StrFormat("%d／%d", e.turn, e.maxTurn));
    const plat::CalendarTime& t = e.time;
    // Only saves show their time, with a two-digit year: 5 April 2003, 06:07:08 becomes 03/04/05
    // 06:07:08.
    BaseWnd::SetText(BaseWnd::FindDeep(row, kRowDate), listKind_ == 0
                                                           ? std::string()
                                                           : StrFormat("%02d/%02d/%02d %02d:%02d:%02d", t.year % 100,
                                                                       t.month, t.day, t.hour, t.minute, t.second));
  }
  list->ScrollPos = 0;
  list->Relayout();
}

// Null means no choice. The pointer is not owned: it must point into scenarios_, saves_ or
// received_ and be cleared before its entry goes. Titles are coloured by comparing addresses, so a
// scenario received from the host marks no row, even if the same one is listed. Rows already
// closed by FillList can still be among the list's children and are passed over.
void SetupScene::SelectEntry(const ScenarioEntry* entry) {
  selected_ = entry;
  BaseWnd::SetText(Widget(kCommentModel, kEntryName), entry ? entry->name : std::string());
  BaseWnd::SetText(Widget(kCommentModel, kCommentText), entry ? entry->comment : std::string());
  // The chosen row's title stands out.
  if (auto* list = WidgetAs<ZEVUIList>(kListModel, kList))
    for (ZEVUI* row : list->GetChildren())
      if (row->ID == kRowModel && !row->Has(kUIClosed) && row->UserData < Shown().size())
        if (auto* title = dynamic_cast<ZEVUIText*>(BaseWnd::FindDeep(row, kRowTitle)))
          title->Color = Shown()[row->UserData].get() == entry ? kChosenColor : kWhite;
  UpdateStartButton();
}

// Side 0 means none chosen; it clears both radio buttons and keeps the start disabled.
void SetupScene::SetSide(int32_t side) {
  TarvoApp::Get().side = side;
  SetChecked(kSideModel, kSide1Radio, side == 1);
  SetChecked(kSideModel, kSide2Radio, side == 2);
  UpdateStartButton();
}

void SetupScene::SetOption(uint32_t bit, bool on) {
  GameOptions& options = TarvoApp::Get().options;
  options = on ? options | bit : options & ~bit;
  // Any bit other than kOptionNoFacilityPower is shown on the second check box, so a third option
  // would need its own case here.
  SetChecked(kOptionsModel, bit == kOptionNoFacilityPower ? kOption0Check : kOption1Check, on);
}

// Sets the start, connect and cancel buttons together. Call it after any change to the selection,
// the side, state_ or the typed address, since nothing refreshes them by itself.
void SetupScene::UpdateStartButton() {
  const Buttons buttons =
      EnabledButtons(Mode(), selected_ != nullptr, TarvoApp::Get().side, state_, !ScreenText(kTextAddress).empty());
  BaseWnd::SetDisabled(Widget(kButtonsModel, kStartButton), !buttons.start);
  BaseWnd::SetDisabled(Widget(kConnectModel, kConnectButton), !buttons.connect);
  BaseWnd::SetDisabled(Widget(kConnectModel, kCancelButton), !buttons.cancel);
}

void SetupScene::AddLogLine(uint32_t color, const std::string& text) {
  ZEVUIText* line = MessageLog::AddLine(logCount_, CutToChars(text, kLogLineBytes));
  // The count rises only for a line that was made, so after a failure the next line uses the same
  // number.
  if (!line) return;
  line->Color = color;
  ++logCount_;
}

void SetupScene::OnEnd() {
  UI().CloseAll();
  ClearEntries();
  toolTip_.reset();
}

// selected_ may point into either list, so it is cleared along with them.
void SetupScene::ClearEntries() {
  selected_ = nullptr;
  scenarios_.clear();
  saves_.clear();
}

// Connecting and losing the connection are not events; they are found by comparing this frame's
// player count with the kConnected bit. A host left alone in a running session therefore counts as
// disconnected too. The start comes after the messages, so a start message taken in this frame
// takes effect in this frame.
void SetupScene::OnUpdate() {
  const bool running = DriveSession();
  Network& network = Network::GetInstance();
  const bool twoPlayers = running && network.PlayerCount() >= 2;
  if (!(state_ & kConnected) && twoPlayers) OnConnected();
  if ((state_ & kConnected) && !twoPlayers) {
    LoseConnection();
    AddLogLine(kErrorColor, ScreenText(kTextConnectionLost));
  }
  if (running) ReceiveMessages();
  if (state_ & kStart) StartGame();
  if (toolTip_) toolTip_->Update();
}

// For a joiner that is not connecting, true comes from Reset and means idle, not in session, which
// is why OnUpdate also asks for two players.
bool SetupScene::DriveSession() {
  Network& network = Network::GetInstance();
  switch (Mode()) {
    case PlayHost:
      if (network.State() == kNetError && !listenFailureShown_) {
        // The host step repeats each frame, so the failure is logged once; the next connection
        // clears the flag.
        listenFailureShown_ = true;
        AddLogLine(kErrorColor, FormatText(kTextListenFailed, network.Peer().GetPort()));
      }
      return network.Host() == 1;
    case PlayJoin:
      // Cancelling only clears a bit. This line then calls Reset each frame until the session is
      // idle.
      if (!(state_ & (kConnectPressed | kConnected))) return network.Reset() == 1;
      if (network.State() == kNetError && !(state_ & kConnected)) {
        // The next join step closes the failed attempt; a new press tries again.
        state_ &= ~kConnectPressed;
        UpdateStartButton();
        AddLogLine(kErrorColor, ScreenText(kTextConnectFailed));
      }
      return network.Join() == 1;
    default:
      return false;
  }
}

// Choices made by the host before this moment were never sent, because Send drops everything while
// kConnected is clear. They are all sent now.
void SetupScene::OnConnected() {
  // The bit must be set before the sends below, or they would do nothing.
  state_ = (state_ | kConnected) & ~kConnectPressed;
  listenFailureShown_ = false;
  UpdateStartButton();
  if (Mode() == PlayHost) {
    if (selected_) SendScenarioFile();
    SendSide();
    const GameOptions options = TarvoApp::Get().options;
    SendValue(kSetupOption0, (options & kOptionNoFacilityPower) != 0);
    SendValue(kSetupOption1, (options & kOptionNoRetirement) != 0);
  }
  AddLogLine(kInfoColor, ScreenText(kTextConnected));
}

// Forgets the peer's readiness, an expected start and both choices, so nothing agreed with one
// peer carries over to the next.
void SetupScene::LoseConnection() {
  state_ &= ~(kConnected | kPeerReady);
  awaitingOwnStart_ = false;
  SelectEntry(nullptr);
  SetSide(0);
}

void SetupScene::EndSession(const std::string& why) {
  AddLogLine(kErrorColor, why);
  state_ &= ~kStart;
  // A failed local start only needs the message and the cleared bit; the player keeps the
  // selection and side.
  if (!IsNetwork()) return;
  Network::GetInstance().Reset();
  state_ &= ~kConnectPressed;
  LoseConnection();
}

// Takes at most kMessagesPerFrame messages, so a full queue cannot hold up the frame. The state is
// tested again before each one: after a start the rest of the queue belongs to the game and
// ReceiveSetup would drop it, and a refused start clears kConnected.
void SetupScene::ReceiveMessages() {
  Network& network = Network::GetInstance();
  for (int taken = 0; taken < kMessagesPerFrame && !(state_ & kStart) && (state_ & kConnected); ++taken) {
    // Built anew for each message, because handling one can change awaitingOwnStart_.
    const SetupReceiver receiver{Mode() == PlayHost, awaitingOwnStart_};
    SetupMessage message;
    if (!network.ReceiveSetup(receiver, &message)) return;
    Handle(message);
  }
}

// Does not test which side may receive which type; the receiver passed to ReceiveSetup covers that
// before a message gets here.
void SetupScene::Handle(const SetupMessage& message) {
  switch (message.type) {
    case kSetupScenario:
      TakeScenario(message.payload);
      break;
    case kSetupSide:
      TakeSide(message.words);
      break;
    case kSetupOption0:
    case kSetupOption1:
      SetOption(message.type == kSetupOption0 ? kOptionNoFacilityPower : kOptionNoRetirement, message.words[0] != 0);
      break;
    case kSetupReady:
      state_ |= kPeerReady;
      UpdateStartButton();
      AddLogLine(kInfoColor, ScreenText(kTextPeerReady));
      break;
    case kSetupStart:
      TakeStart(message.words[0]);
      break;
    case kSetupChat:
      AddLogLine(kWhite, message.chat);
      break;
  }
}

void SetupScene::TakeScenario(const std::vector<uint8_t>& bytes) {
  // The old choice goes first, so a failure below leaves nothing selected and the start disabled.
  SelectEntry(nullptr);
  try {
    // The bytes are written to a file because ReadScenarioInfo and later StartGame both load by
    // path.
    NetExchangeFile::StoreBytes(NetExchangeFile::kReceivedScenario, bytes);
  } catch (const ZEVException&) {
    AddLogLine(kErrorColor, ScreenText(kTextScenarioRefused));
    return;
  }
  if (!ReadScenarioInfo(NetExchangeFile::kReceivedScenario, &received_)) {
    AddLogLine(kErrorColor, ScreenText(kTextScenarioRefused));
    return;
  }
  SelectEntry(&received_);
}

// The words are the host's major version, minor version and side. On a version mismatch the side
// becomes 0, so the joiner cannot report ready.
void SetupScene::TakeSide(const uint32_t (&words)[3]) {
  const bool sameVersion = words[0] == static_cast<uint32_t>(SysConfig.versionMajor) &&
                           words[1] == static_cast<uint32_t>(SysConfig.versionMinor);
  if (!sameVersion) {
    AddLogLine(kErrorColor, ScreenText(kTextVersionMismatch));
    SetSide(0);
    return;
  }
  // The joiner gets the side the host left: 1 gives 2, 2 gives 1, and 0, no choice yet, stays 0.
  SetSide(words[2] == 1 ? 2 : words[2] == 2 ? 1 : 0);
}

// Runs on both machines, on the host when its own message loops back. The selection and side are
// tested again, since they may have changed after the message was sent.
void SetupScene::TakeStart(uint32_t seed) {
  awaitingOwnStart_ = false;
  // The host's start button already required a ready peer; the joiner must have sent its own
  // ready.
  const bool ready = Mode() == PlayHost || (state_ & kPeerReady);
  if (!selected_ || TarvoApp::Get().side == 0 || !ready) {
    ZEV_LOG(LOG_ERROR_M, "開始メッセージを受けられない(entry=%d, side=%d)", int(selected_ != nullptr),
            TarvoApp::Get().side);
    EndSession(ScreenText(kTextStartRefused));
    return;
  }
  // Both machines seed with the same number, so their random sequences begin alike.
  ZEVRandom::Seed(seed);
  state_ |= kStart;
  UpdateStartButton();
  AddLogLine(kInfoColor, ScreenText(kTextStarting));
}

void SetupScene::StartGame() {
  // Cleared first, so that a failed start is not tried again every frame.
  state_ &= ~kStart;
  if (!selected_ || TarvoApp::Get().side == 0) return;
  // The previous game's scenario records are removed before the new file is loaded into the same
  // tree.
  ZEVDBMng::GetInstance().DeleteTreeIfThere("userdb.SCENARIO");
  ZEVDBParseError error;
  bool loaded = NetExchangeFile::Load(selected_->path, "userdb", kScenarioTop, &error, kMaxEntryBytes);
  if (loaded) {
    // A file can load and still lack records the game needs; that failure joins the load failure
    // below, with its own message.
    try {
      ZEVAppDBAcs::GetInstance().LoadRecords();
    } catch (const ZEVException& e) {
      loaded = false;
      error.message = e.message;
    }
  }
  if (!loaded) {
    EndSession(FormatText(kTextStartFailed, error.message));
    return;
  }
  TarvoApp::Get().ChangeScene(kSceneGame);
}

void SetupScene::OnUIEvent(ZEVUI* ui, int32_t code, int32_t, int32_t) {
  if (!ui) return;
  // The index is tested against the shown list before it is used to look up the entry.
  if (code == kUIEvMouseEnter && ui->ID == kRow && ui->UserData < Shown().size()) {
    const ScenarioEntry& e = *Shown()[ui->UserData];
    ToolTip::Text() = e.comment + StrFormat("\n%s\n", ScreenText(kTextTipSeparator)) +
                      FormatText(kTextRowTip, e.version / 100, e.version % 100, e.turn, e.maxTurn);
  } else if (code == kUIEvMouseLeave && ui->ID == kRow) {
    ToolTip::Text().clear();
  } else if (code == kUIEvLClick) {
    OnClick(ui);
  } else if (code == kUIEvRClick && popupOpen_) {
    listKindPopup_.Close();
    popupOpen_ = false;
    PlaySound(kSoundClose);
  } else if (code == kUIEvChar && ui->ID == kAddressEdit) {
    UpdateStartButton();
  }
}

// A case that breaks ends with the click sound; one that returns stays silent.
void SetupScene::OnClick(ZEVUI* ui) {
  const bool host = Mode() == PlayHost;
  switch (ui->ID) {
    case kPopupRow:
      // A click on a popup row counts only while the popup is open.
      if (!popupOpen_) return;
      ChooseListKind(ui->UserData);
      break;
    case kListKindButton:
      OpenListKindPopup(*ui);
      break;
    case kRow:
      if (ui->UserData >= Shown().size()) return;
      SelectEntry(Shown()[ui->UserData].get());
      if (host) SendScenarioFile();
      break;
    case kConnectButton:
      // The address is taken at the press; typing afterwards does not change the attempt under
      // way.
      Network::GetInstance().SetHostAddress(ScreenText(kTextAddress));
      state_ |= kConnectPressed;
      UpdateStartButton();
      break;
    case kCancelButton:
      state_ &= ~kConnectPressed;
      UpdateStartButton();
      break;
    case kSide1Radio:
    case kSide2Radio:
      SetSide(ui->ID == kSide1Radio ? 1 : 2);
      if (host) SendSide();
      break;
    case kOption0Check:
    case kOption1Check: {
      const GameOptions bit = ui->ID == kOption0Check ? kOptionNoFacilityPower : kOptionNoRetirement;
      // The new value is the opposite of the stored option, not of what the check box shows.
      const bool on = !(TarvoApp::Get().options & bit);
      SetOption(bit, on);
      if (host) SendValue(bit == kOptionNoFacilityPower ? kSetupOption0 : kSetupOption1, on);
      break;
    }
    case kStartButton:
      if (Mode() == PlayLocal) {
        // No message is needed here; the next OnUpdate sees the bit and starts the game.
        state_ |= kStart;
      } else if (host) {
        SendStart();
      } else {
        SendValue(kSetupReady, 0);
        // Disables the joiner's own start button and lets TakeStart accept the host's start.
        state_ |= kPeerReady;
        UpdateStartButton();
        AddLogLine(kInfoColor, ScreenText(kTextReady));
      }
      break;
    case kBackButton:
      TarvoApp::Get().ChangeScene(kSceneTitle);
      break;
    default:
      return;
  }
  PlaySound(kSoundClick);
}

// Opens the popup right below the button. The item numbers 0 and 1 are the list kinds
// ChooseListKind expects.
void SetupScene::OpenListKindPopup(const ZEVUI& button) {
  int32_t x = 0, y = 0;
  button.GetAbsolutePos(x, y);
  listKindPopup_.Open(x, y + button.Height());
  listKindPopup_.AddItem(ScreenText(kTextScenarios), 0);
  listKindPopup_.AddItem(ScreenText(kTextSaves), 1);
  popupOpen_ = true;
}

void SetupScene::ChooseListKind(uint32_t kind) {
  listKindPopup_.Close();
  popupOpen_ = false;
  listKind_ = kind == 0 ? 0 : 1;
  FillList();
  // The joining player's choice is the host's, whatever list it looks at.
  if (Mode() != PlayJoin) SelectEntry(nullptr);
}

// Key presses feed the chat line, and only in the two network modes.
void SetupScene::OnMessage(uint32_t message, uintptr_t wParam, intptr_t) {
  if (message != plat::kMsgKeyDown || !IsNetwork()) return;
  ChatInput::OnKey(wParam, [this](const std::string& line) { SendChat(line); });
}

// The line is not added to the log here. It loops back and is shown by Handle like the peer's
// lines, so without a connection nothing appears.
void SetupScene::SendChat(const std::string& line) {
  const uint32_t name = Mode() == PlayHost ? kTextHostName : kTextJoinerName;
  Send(NetMessage::SetupChat(StrFormat("%s＞%s", ScreenText(name), line)), true);
}

// The flag is turned round for Network, which asks for the absence of loopback.
void SetupScene::Send(const std::vector<uint8_t>& message, bool loopback) {
  if (!(state_ & kConnected)) return;
  Network::GetInstance().Send(message, !loopback);
}

// The file is read from disk again for each sending. If that fails, the log says so and nothing is
// sent.
void SetupScene::SendScenarioFile() {
  if (!selected_ || !(state_ & kConnected)) return;
  try {
    const std::vector<uint8_t> bytes = NetExchangeFile::ReadBytes(selected_->path);
    Send(NetMessage::SetupBytes(kSetupScenario, bytes.data(), bytes.size()), false);
  } catch (const ZEVException&) {
    AddLogLine(kErrorColor, FormatText(kTextFileSkipped, selected_->path));
  }
}

// TakeSide reads these three words in this order. The version goes along every time, so the joiner
// checks it with each change of side.
void SetupScene::SendSide() {
  Send(NetMessage::SetupWords(
           kSetupSide, {static_cast<uint32_t>(SysConfig.versionMajor), static_cast<uint32_t>(SysConfig.versionMinor),
                        static_cast<uint32_t>(TarvoApp::Get().side)}),
       false);
}

void SetupScene::SendValue(SetupMsgType type, uint32_t value) { Send(NetMessage::SetupWords(type, {value}), false); }

void SetupScene::SendStart() {
  if (!(state_ & kConnected)) return;
  // Set before sending, because ReadSetup takes the host's own start only while it is expected.
  awaitingOwnStart_ = true;
  // The loopback brings the seed to the host by the same path as to the joiner. A draw of 250003
  // gives the seed 50001.
  Send(NetMessage::SetupWords(kSetupStart, {static_cast<uint32_t>(ZEVRandom::Next() % 100001)}), true);
}
