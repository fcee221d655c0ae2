// Writes the engine's binary configuration file "syscfg.cfg" from named
// fields. Fields not given keep the engine's defaults (run mode 0, log
// levels 0 to 5, the four default pools), with the header and footer set.
//
//   mksyscfg OUTPUT [--run-mode N] [--start-prompt N] [--game-code ABCD]
//            [--version MAJOR.MINOR] [--log-switches V0,V1,...,V15]
//            [--log LEVEL=VALUE]... [--pools SIZE:COUNT,...|none]
//            [--header XXXX] [--footer XXXX] [--size BYTES]
//
// --header, --footer and --size make broken files for tests (--size cuts
// the record or pads it with zero bytes).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/ZEVSysConfig.h"

namespace {

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "mksyscfg: %s\n", why.c_str());
  std::exit(2);
}

// Keeps empty parts: "a,,b" gives three and an empty string gives one, so callers can rely on the
// count to detect a malformed list. For the last part the count passed to substr is huge and is
// clamped to the end of the string.
std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    size_t at = s.find(by, from);
    parts.push_back(s.substr(from, at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

// Base 0 lets the prefix choose the radix: "16", "0x10" and "020" all give 16. Trailing characters
// are refused, and the test for an empty string is needed because strtoll would leave end at the
// terminator and look successful.
long long Number(const std::string& s, const char* field) {
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 0);
  if (s.empty() || *end != '\0') Fail(std::string("bad number '") + s + "' for " + field);
  return v;
}

// Copies four bytes without a terminator, hence the exact length.
void FourChars(char* to, const std::string& s, const char* field) {
  if (s.size() != 4) Fail(std::string(field) + " needs exactly 4 characters");
  std::memcpy(to, s.data(), 4);
}

void SetPools(ZEVSysConfig& c, const std::string& list) {
  // Clearing first makes the list replace the default pools instead of merging with them; entries
  // beyond the list stay zero, and "none" leaves the whole table zero.
  std::memset(c.pools, 0, sizeof c.pools);
  if (list == "none") return;
  std::vector<std::string> entries = Split(list, ',');
  if (entries.size() > size_t(ZEVSysConfig::kPools)) Fail("at most 32 pools");
  for (size_t i = 0; i < entries.size(); ++i) {
    std::vector<std::string> sc = Split(entries[i], ':');
    if (sc.size() != 2) Fail("pools are SIZE:COUNT");
    c.pools[i] = {uint32_t(Number(sc[0], "pool size")), uint32_t(Number(sc[1], "pool count"))};
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The dash test catches a call that forgot OUTPUT and would otherwise create a file named after
  // an option.
  if (argc < 2 || argv[1][0] == '-') Fail("usage: mksyscfg OUTPUT [--field value]...");
  ZEVSysConfig c = ZEVSysConfig::Defaults();
  std::memcpy(c.header, "ZEVH", 4);
  std::memcpy(c.footer, "ZEVF", 4);
  long long size = ZEVSysConfig::kFileSize;

  // Arguments are taken in pairs and applied in order, so a later one wins: --log after
  // --log-switches changes one of the 16 values, while the reverse order overwrites it.
  for (int i = 2; i < argc; i += 2) {
    std::string key = argv[i];
    if (i + 1 >= argc) Fail(key + " needs a value");
    std::string value = argv[i + 1];
    if (key == "--run-mode") {
      c.runMode = int32_t(Number(value, "run mode"));
    } else if (key == "--start-prompt") {
      c.startPrompt = int32_t(Number(value, "start prompt"));
    } else if (key == "--game-code") {
      FourChars(c.gameCode, value, "game code");
    } else if (key == "--version") {
      std::vector<std::string> mm = Split(value, '.');
      if (mm.size() != 2) Fail("version is MAJOR.MINOR");
      c.versionMajor = int32_t(Number(mm[0], "version major"));
      c.versionMinor = int32_t(Number(mm[1], "version minor"));
    } else if (key == "--log-switches") {
      std::vector<std::string> v = Split(value, ',');
      if (v.size() != size_t(ZEVSysConfig::kLogSwitches)) Fail("log switches are 16 values");
      for (size_t k = 0; k < v.size(); ++k) c.logSwitch[k] = int32_t(Number(v[k], "log switch"));
    } else if (key == "--log") {
      std::vector<std::string> lv = Split(value, '=');
      if (lv.size() != 2) Fail("--log is LEVEL=VALUE");
      long long level = Number(lv[0], "log level");
      // The level indexes logSwitch directly, so it is checked before the write.
      if (level < 0 || level >= ZEVSysConfig::kLogSwitches) Fail("log level is 0 to 15");
      c.logSwitch[level] = int32_t(Number(lv[1], "log switch"));
    } else if (key == "--pools") {
      SetPools(c, value);
    } else if (key == "--header") {
      FourChars(c.header, value, "header");
    } else if (key == "--footer") {
      FourChars(c.footer, value, "footer");
    } else if (key == "--size") {
      size = Number(value, "size");
      if (size < 0 || size > 1 << 20) Fail("size is 0 to 1048576");
    } else {
      Fail("unknown field " + key);
    }
  }

  // The record is written as its memory image, so the struct's layout and the host's byte order
  // are the file format. Resizing then cuts it or pads it with zeros. The output is opened only
  // now, so a bad argument leaves an existing file untouched.
  std::string bytes(reinterpret_cast<const char*>(&c), sizeof c);
  bytes.resize(size_t(size), '\0');
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) Fail(std::string("cannot create ") + argv[1]);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Buffered bytes may reach the disk only on closing, so its result counts too. Calling fclose
  // before testing ok closes the file even after a short write.
  ok = std::fclose(out) == 0 && ok;
  if (!ok) Fail(std::string("cannot write ") + argv[1]);
  return 0;
}
