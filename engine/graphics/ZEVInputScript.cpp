/*
 * Turns the lines of a script into window messages, pointer moves and screenshots. The constructor
 * splits and checks the whole file and seeds the random numbers; AfterDraw then walks the stored
 * commands by next_ and waiting_, handing them to Run until one asks for frames to pass. Pointer
 * commands get their window position from PointAt, which finds widgets through FindWidget. Verbs,
 * word counts and key names are checked at load, numbers and widgets only when the command runs,
 * since widgets come and go. A script error found at either time ends the process through Fail.
 */
#include "engine/graphics/ZEVInputScript.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "engine/core/ZEVRandom.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIMng.h"
#include "platform/common/EventQueue.h"
#include "platform/common/MainWindow.h"
#include "platform/common/Text.h"
#include "platform/common/WindowMessages.h"

namespace {

constexpr int kScriptFailed = 3;

// Words split at spaces; a quoted word keeps its spaces (quotes dropped).
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // Set by the quote itself, so a pair of quotes with nothing between them still counts as a
      // word.
      any = true;
    } else if (c == '#' && !quoted) {
      // Outside quotes this ends the line even in the middle of a word: a#b gives the word a.
      break;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// The whole text must be the number: 12x stops at the x and fails. Base 0 also takes 0x1F as 31
// and reads a leading zero as octal, so 010 is 8.
bool ParseInt(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 0);
  return *end == '\0';
}

// The virtual key code of a key name, 0 when there is none.
uint32_t KeyCode(const std::string& name) {
  static const std::map<std::string, uint32_t> keys = {
      {"TAB", plat::kKeyTab},   {"RETURN", plat::kKeyReturn}, {"ESCAPE", plat::kKeyEscape},
      {"BACK", plat::kKeyBack}, {"DELETE", plat::kKeyDelete}, {"LEFT", plat::kKeyLeft},
      {"UP", plat::kKeyUp},     {"RIGHT", plat::kKeyRight},   {"DOWN", plat::kKeyDown},
      {"HOME", plat::kKeyHome}, {"END", plat::kKeyEnd},
  };
  if (auto it = keys.find(name); it != keys.end()) return it->second;
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
    return uint32_t(name[0]);
  long n = 0;
  // F10 gives n = 10 and so kKeyF1 + 9; F0 and F13 fall through to 0.
  if (name.size() >= 2 && name[0] == 'F' && ParseInt(name.substr(1), n) && n >= 1 && n <= 12)
    return plat::kKeyF1 + uint32_t(n - 1);
  if (name.rfind("0x", 0) == 0 && ParseInt(name, n) && n > 0 && n < 0x100) return uint32_t(n);
  return 0;
}

void PostMouse(uint32_t message, int32_t x, int32_t y) {
  plat::EventQueue::Post(message, 0, plat::MousePosition(x, y));
}

}  // namespace

std::unique_ptr<ZEVInputScript> ZEVInputScript::FromEnvironment() {
  const char* path = std::getenv("TARVO_INPUT_SCRIPT");
  if (!path || !*path) return nullptr;
  return std::make_unique<ZEVInputScript>(path);
}

ZEVInputScript::ZEVInputScript(const std::string& hostPath) : path_(hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) Fail({0, {}}, "the input script cannot be read");
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    // The file is read in binary, so a CR LF line end leaves its CR here; kept, it would become
    // part of the last word.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    Command c{line, Words(text)};
    // Blank and comment lines are dropped but still counted, so Fail names the line as an editor
    // shows it.
    if (c.words.empty() || c.words[0] == "program") continue;
    static const std::map<std::string, std::pair<size_t, size_t>> arity = {
        {"wait", {2, 2}},  {"move", {2, 4}}, {"click", {2, 4}}, {"rclick", {2, 4}}, {"point", {3, 3}},
        {"wheel", {2, 2}}, {"key", {2, 2}},  {"type", {2, 2}},  {"shot", {2, 2}},   {"quit", {1, 1}},
    };
    auto it = arity.find(c.words[0]);
    if (it == arity.end()) Fail(c, "unknown command '" + c.words[0] + "'");
    if (c.words.size() < it->second.first || c.words.size() > it->second.second)
      Fail(c, "wrong number of words for '" + c.words[0] + "'");
    // Checked at load so that Run can post the code without testing it for 0.
    if (c.words[0] == "key" && !KeyCode(c.words[1])) Fail(c, "unknown key '" + c.words[1] + "'");
    commands_.push_back(std::move(c));
  }
  ZEVRandom::Seed(kSeed);
}

void ZEVInputScript::AfterDraw() {
  // After "wait 3" the next three calls count 3 down to 2, 1 and 0, and the third goes on to the
  // next command. At 0 the count is left alone, as it is unsigned.
  if (waiting_ > 0 && --waiting_ > 0) return;
  while (next_ < commands_.size())
    if (!Run(commands_[next_++])) return;
}

bool ZEVInputScript::Run(const Command& c) {
  const std::string& verb = c.words[0];
  long n = 0;
  if (verb == "wait") {
    if (!ParseInt(c.words[1], n) || n < 0) Fail(c, "wait takes a number of frames");
    waiting_ = uint32_t(n);
    // "wait 0" does not pause: the next command runs in the same call.
    return n == 0;
  }
  if (verb == "move" || verb == "click" || verb == "rclick" || verb == "point") {
    int32_t x = 0, y = 0;
    PointAt(c, x, y);
    plat::MainWindow::Get().WarpCursor(x, y);
    PostMouse(plat::kMsgMouseMove, x, y);
    // Down and up are queued together behind the move, so the widget sees the pointer arrive
    // before the press.
    if (verb == "click") PostMouse(plat::kMsgLButtonDown, x, y), PostMouse(plat::kMsgLButtonUp, x, y);
    if (verb == "rclick") PostMouse(plat::kMsgRButtonDown, x, y), PostMouse(plat::kMsgRButtonUp, x, y);
    return true;
  }
  if (verb == "wheel") {
    if (!ParseInt(c.words[1], n)) Fail(c, "wheel takes a number of notches");
    // The notches go, 120 units each, into the high 16 bits as a signed value: -1 gives -120, or
    // 0xFF88, and so 0xFF880000. The narrowing holds up to 273 notches either way.
    plat::EventQueue::Post(plat::kMsgMouseWheel, uintptr_t(uint32_t(int16_t(n * 120)) << 16), 0);
    return true;
  }
  if (verb == "key") {
    const uint32_t key = KeyCode(c.words[1]);
    plat::EventQueue::Post(plat::kMsgKeyDown, key, 0);
    plat::EventQueue::Post(plat::kMsgKeyUp, key, 0);
    return true;
  }
  if (verb == "type") {
    // A double-byte character goes out as two messages, lead byte first. The unsigned type keeps
    // bytes from 0x80 up from being sign-extended.
    for (unsigned char b : plat::Utf8ToCp932(c.words[1])) plat::EventQueue::Post(plat::kMsgChar, b, 0);
    return true;
  }
  if (verb == "shot") {
    // This saves the frame already drawn. Input posted earlier in the same call is not in it yet,
    // so a script needs a wait between a click and the shot of its effect.
    Shot(c, c.words[1]);
    return true;
  }
  plat::EventQueue::Post(plat::kMsgClose, 0, 0);  // quit
  return true;
}

void ZEVInputScript::PointAt(const Command& c, int32_t& x, int32_t& y) const {
  long a = 0, b = 0;
  if (c.words[0] == "point") {
    if (!ParseInt(c.words[1], a) || !ParseInt(c.words[2], b)) Fail(c, "point takes X Y");
    x = int32_t(a), y = int32_t(b);
    return;
  }
  ZEVUI* w = FindWidget(c, c.words[1]);
  int32_t left = 0, top = 0;
  w->GetAbsolutePos(left, top);
  // The centre is the default, rounded down: left 100 and width 41 give x = 120.
  x = left + w->Width() / 2, y = top + w->Height() / 2;
  if (c.words.size() == 2) return;
  const std::string& at = c.words.size() == 4 && c.words[2] == "at" ? c.words[3] : "";
  const size_t comma = at.find(',');
  if (comma == std::string::npos || !ParseInt(at.substr(0, comma), a) || !ParseInt(at.substr(comma + 1), b))
    Fail(c, "a widget is followed by nothing or by at X,Y");
  // Offsets count from the widget's top-left corner and are not clamped to its size: left 100, top
  // 50 and "at 5,8" give (105, 58).
  x = left + int32_t(a), y = top + int32_t(b);
}

// Resolves the path part by part, each part searched below the widget found for the one before.
// The first match is final: if B is missing under the first A, a second A is not tried. Fail does
// not return, so the result is never null.
ZEVUI* ZEVInputScript::FindWidget(const Command& c, const std::string& path) const {
  ZEVUIMng* ui = ZEVUIMng::Current();
  if (!ui) Fail(c, "no user interface");
  std::vector<ZEVUI*> scope(ui->GetOpenUIs().begin(), ui->GetOpenUIs().end());
  ZEVUI* found = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    // For "3/7" the parts start at 0 and 2, and the last step sets start to 4, past the size of 3,
    // which ends the loop. A trailing slash leaves an empty last part, which fails as a number.
    const size_t slash = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, slash - start);
    const size_t colon = part.find(':');
    long id = 0, data = 0;
    const bool byData = colon != std::string::npos;
    if (!ParseInt(part.substr(0, colon), id) || (byData && !ParseInt(part.substr(colon + 1), data)))
      Fail(c, "not a widget: " + path);
    std::function<ZEVUI*(ZEVUI*)> search = [&](ZEVUI* w) -> ZEVUI* {
      // Returning here skips the whole subtree, so a visible child of a hidden widget is not found
      // either.
      if (w->Has(kUIClosed) || !w->Has(kUIVisible)) return nullptr;
      if (w->ID == uint32_t(id) && (!byData || w->UserData == uint32_t(data))) return w;
      for (ZEVUI* child : w->GetChildren())
        if (ZEVUI* hit = search(child)) return hit;
      return nullptr;
    };
    found = nullptr;
    for (ZEVUI* root : scope)
      if ((found = search(root))) break;
    if (!found) Fail(c, "no open widget " + path);
    // Only the children go on, so "5/5" needs a second widget 5 inside the first.
    scope = found->GetChildren();
    start = slash + 1;
  }
  return found;
}

void ZEVInputScript::Shot(const Command& c, const std::string& file) const {
  const char* dir = std::getenv("TARVO_SHOT_DIR");
  // A name that starts with a slash is used as it is, even when the folder is set.
  const std::string path = dir && *dir && file[0] != '/' ? std::string(dir) + "/" + file : file;
  if (ZEVGraphic::GetInstance().GetDevice().SaveBackBuffer(path) != plat::kGfxOk)
    Fail(c, "the frame cannot be written to " + path);
}

void ZEVInputScript::Fail(const Command& c, const std::string& why) const {
  std::fprintf(stderr, "%s:%d: %s\n", path_.c_str(), c.line, why.c_str());
  std::fflush(stderr);
  // Leaves at once without running destructors or exit handlers, so the exit code stays the same
  // whatever state the engine is in.
  std::_Exit(kScriptFailed);
}
