/*
 * Loads a text table whose entries echo their own number and arguments, so a test can see which
 * text was used and with what. Conversions finds the texts that take arguments, the constructor
 * builds and parses the table from that, and the destructor removes it. Clean and ReadKinds then
 * work on the echoed strings.
 */
#include "tests/screen/EchoTexts.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/StrFormat.h"
#include "engine/db/ZEVDBMng.h"
#include "tests/support/ScopedTempDir.h"

namespace {

constexpr int kSlots = 24;
constexpr int32_t kTexts = 420;
constexpr const char* kTable = "resourcedb.Text";

std::string TextsFile() {
  const char* src = std::getenv("TARVO_DATA_SRC");
  return std::string(src && *src ? src : "data") + "/resource/texts.tsv";
}

}  // namespace

std::map<int32_t, std::string> EchoTexts::Conversions() {
  std::map<int32_t, std::string> formats;
  std::ifstream in(TextsFile());
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int32_t no = 0;
    std::string conversions;
    // Texts left out here echo as a bare T and number; if the file cannot be opened, that goes for
    // all of them.
    if (!(fields >> no >> conversions) || conversions == "-") continue;
    // Hex conversions take integers too and echo through %+d, so they count as d, the kind
    // ReadKinds gives a number.
    for (char& c : conversions)
      if (c == 'x' || c == 'X') c = 'd';
    formats[no] = conversions;
  }
  return formats;
}

EchoTexts::EchoTexts() {
  const std::map<int32_t, std::string> formats = Conversions();
  std::string slots;
  for (int i = 0; i < kSlots; ++i) slots += "[%+d]";
  std::string table = "STRINGARRAY Text[] = {\n";
  for (int32_t no = 1; no <= kTexts; ++no)
    table += "\"" + (formats.count(no) ? StrFormat("<%d>", no) + slots : StrFormat("T%d", no)) + "\",\n";
  table += "};\n";
  WriteHostFile("echo_texts.zdb", table);
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  // Must be asked before ParseFile, which puts the table under resourcedb and would make the tree
  // look as if it had been there already.
  ownsTree_ = !db.FindRecord("resourcedb", ZEV_DBREC_ANY, false);
  db.DeleteTreeIfThere(kTable);
  db.ParseFile("echo_texts.zdb", "resourcedb");
  rsc_ = std::make_unique<ZEVRscMng>();
}

EchoTexts::~EchoTexts() {
  rsc_.reset();
  ZEVDBMng& db = ZEVDBMng::GetInstance();
  // A tree that existed before keeps its other records and loses just the Text table.
  const char* tree = ownsTree_ ? "resourcedb" : kTable;
  db.DeleteTreeIfThere(tree);
}

std::string EchoTexts::Clean(const std::string& text) {
  std::string out = text;
  // Searching from the front after each erase also removes pairs that form when brackets close up.
  for (size_t at; (at = out.find("[]")) != std::string::npos;) out.erase(at, 2);
  return out;
}

void EchoTexts::ReadKinds(const std::string& text, std::map<int32_t, std::set<std::string>>& kinds) {
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    const size_t close = text.find('>', at);
    if (close == std::string::npos) break;
    const int32_t no = std::atoi(text.substr(at + 1, close - at - 1).c_str());
    std::string given;
    size_t slot = close + 1;
    for (int i = 0; i < kSlots && slot < text.size() && text[slot] == '['; ++i) {
      const size_t end = text.find(']', slot);
      const std::string arg = text.substr(slot + 1, end - slot - 1);
      // %+d signs its numbers, so unsigned digits count as a string: <332>[T23][+60][RACE1] adds
      // "sds" under 332.
      const bool number = arg.size() >= 2 && (arg[0] == '+' || arg[0] == '-') &&
                          arg.find_first_not_of("0123456789", 1) == std::string::npos;
      if (!arg.empty()) given += number ? 'd' : 's';
      slot = end + 1;
    }
    kinds[no].insert(given);
  }
}
