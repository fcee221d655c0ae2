/*
 * Supplies the steps that the statement analysers share. A derived Feed switches on `state` and
 * passes the token to a helper, which checks it, stores what it carries and sets the next state,
 * or raises the fault and leaves the state alone. By convention 0 awaits the name, 1 follows it, 5
 * awaits the value and 9 follows a part of it. A finished statement reaches the manager through
 * Register.
 */
#include "engine/db/ZEVDBAna.h"

#include <vector>

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVToken.h"

// The prefix is kept by reference, so the caller's string must outlive the analyser.
ZEVDBAna::ZEVDBAna(ZEVDBMng& mng_, const std::string& filePrefix_, ZEVDBAna* enclosing_)
    : filePrefix(filePrefix_), enclosing(enclosing_), mng(mng_) {}

void ZEVDBAna::Reset() {
  state = 0;
  flags = 0;
  word.clear();
  named = false;
  plainName = -1;
  directory = nullptr;
}

std::string ZEVDBAna::Name() const {
  std::vector<const ZEVDBAna*> chain;
  for (const ZEVDBAna* at = this; at; at = at->enclosing) chain.push_back(at);
  std::string name = filePrefix;
  // The chain was gathered from the inside out, so it is walked backwards: prefix "A", enclosing
  // "B" and own name "C" give "A.B.C".
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!(*it)->named) continue;
    if (!name.empty()) name += '.';
    name += (*it)->word;
  }
  return name;
}

uint32_t ZEVDBAna::ToNumber(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  // Text without a digit here gives 0 rather than a fault.
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0;
  const auto digitOf = [](char c) -> uint32_t {
    if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
    return 16;
  };
  uint32_t base = 10;
  if (text[i] == '0') {
    base = 8;
    // The prefix counts only when a hex digit follows: "0x1F" gives 31, while "0xg" stays octal
    // and stops at the 'x' with 0.
    if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') && digitOf(text[i + 2]) < 16) {
      base = 16;
      i += 2;
    }
  }
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const uint32_t digit = digitOf(text[i]);
    if (digit >= base) break;
    value = value * base + digit;
    // Checked after every digit, so the 64-bit value cannot wrap; a saturated number is returned
    // without being negated.
    if (value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  }
  const uint32_t magnitude = static_cast<uint32_t>(value);
  // Unsigned negation wraps, so "-1" gives 0xFFFFFFFF.
  return negative ? 0u - magnitude : magnitude;
}

void ZEVDBAna::ReadNameOrConst(std::string_view text, int32_t kind) {
  if (kind == ZEV_TOKEN_WORD && text == "const") {
    // The state stays 0, so the name is still due and a repeated "const" does no harm.
    flags |= 1;
    return;
  }
  ReadName(text, kind);
}

void ZEVDBAna::ReadName(std::string_view text, int32_t kind) {
  if (kind != ZEV_TOKEN_WORD) ZEV_ANA_FAIL("不正な名前を検出", text);
  word = text;
  named = true;
  state = 1;
}

void ZEVDBAna::ReadEquals(std::string_view text, uint32_t next) {
  if (text != "=") ZEV_ANA_FAIL("\"=\"が抜けている", text);
  state = next;
}

void ZEVDBAna::ReadNumberPart(std::string_view text, int32_t kind, uint32_t& value) {
  if (kind != ZEV_TOKEN_NUMBER) ZEV_ANA_FAIL("不正な値を検出", text);
  // Parts are ORed, so "1 | 4" gives 5; the caller must start `value` at 0.
  value |= ToNumber(text);
  state = 9;
}

bool ZEVDBAna::ReadBar(std::string_view text, uint32_t partState) {
  if (text != "|") return false;
  state = partState;
  return true;
}

std::string_view ZEVDBAna::ReadWordValue(std::string_view text, int32_t kind) {
  if (kind != ZEV_TOKEN_WORD) ZEV_ANA_FAIL("不正な値を検出", text);
  state = 9;
  return text;
}

void ZEVDBAna::ReadSemicolon(std::string_view text) const {
  if (text != ";") ZEV_ANA_FAIL("\";\"が抜けている", text);
}

// "X[3] = {" walks the states 0 to 6, and "[]" skips 3, leaving `declaredSize` untouched. The
// caller handles state 6 onwards itself, as any state above 4 is taken here as awaiting the '{'.
void ZEVDBAna::ReadArrayHead(std::string_view text, int32_t kind, uint32_t& declaredSize) {
  switch (state) {
    case 0:
      ReadNameOrConst(text, kind);
      return;
    case 1:
      if (text != "[") ZEV_ANA_FAIL("\"[\"が抜けている", text);
      state = 2;
      return;
    case 2:
      if (kind == ZEV_TOKEN_NUMBER) {
        declaredSize = ToNumber(text);
        state = 3;
      } else if (text == "]") {
        state = 4;
      } else {
        ZEV_ANA_FAIL("不正な値 または \"[\" が抜けている", text);
      }
      return;
    case 3:
      if (text != "]") ZEV_ANA_FAIL("\"]\"が抜けている", text);
      state = 4;
      return;
    case 4:
      ReadEquals(text, 5);
      return;
    default:
      if (text != "{") ZEV_ANA_FAIL("\"{\"が抜けている", text);
      state = 6;
      return;
  }
}

void ZEVDBAna::ReadArrayEnd(std::string_view text, uint32_t declaredSize, size_t count) const {
  ReadSemicolon(text);
  // A size of 0 counts as none declared, so "[0]" accepts any number of elements.
  if (declaredSize != 0 && declaredSize != count)
    ZEV_THROW(kExcSyntax, "配列の要素数が不正(ArraySize=%d, size=%d)", static_cast<int>(declaredSize),
              static_cast<int>(count));
}

void ZEVDBAna::Register(ZEVDBRecord* record) { mng.RegisterParsed(*this, record); }

void ZEVDBAna::EnsureDirectory() { mng.EnsureParsedDirectory(*this); }
