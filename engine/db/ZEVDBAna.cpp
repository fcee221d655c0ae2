#include "engine/db/ZEVDBAna.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "engine/db/ZEVToken.h"

ZEVDBAna::ZEVDBAna(ZEVDBMng& mng_, std::string prefix) : name(std::move(prefix)), mng(mng_) {}

void ZEVDBAna::AppendName(const std::string& word) {
  if (!name.empty()) name += '.';
  name += word;
}

uint32_t ZEVDBAna::ToNumber(const std::string& text) {
  const char* digits = text.c_str();
  const bool negative = *digits == '-';
  if (negative) ++digits;
  if (*digits < '0' || *digits > '9') return 0;
  errno = 0;
  const unsigned long long value = std::strtoull(digits, nullptr, 0);
  if (errno == ERANGE || value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  const uint32_t magnitude = static_cast<uint32_t>(value);
  return negative ? 0u - magnitude : magnitude;
}

void ZEVDBAna::ReadNameOrConst(const std::string& text, int32_t kind) {
  if (kind == ZEV_TOKEN_WORD && text == "const") {
    flags |= 1;
    return;
  }
  ReadName(text, kind);
}

void ZEVDBAna::ReadName(const std::string& text, int32_t kind) {
  if (kind != ZEV_TOKEN_WORD) ZEV_ANA_FAIL("不正な名前を検出", text);
  AppendName(text);
  state = 1;
}

void ZEVDBAna::ReadEquals(const std::string& text, uint32_t next) {
  if (text != "=") ZEV_ANA_FAIL("\"=\"が抜けている", text);
  state = next;
}

void ZEVDBAna::ReadNumberPart(const std::string& text, int32_t kind, uint32_t& value) {
  if (kind != ZEV_TOKEN_NUMBER) ZEV_ANA_FAIL("不正な値を検出", text);
  value |= ToNumber(text);
  state = 9;
}

bool ZEVDBAna::ReadBar(const std::string& text, uint32_t partState) {
  if (text != "|") return false;
  state = partState;
  return true;
}

const std::string& ZEVDBAna::ReadWordValue(const std::string& text, int32_t kind) {
  if (kind != ZEV_TOKEN_WORD) ZEV_ANA_FAIL("不正な値を検出", text);
  state = 9;
  return text;
}

void ZEVDBAna::ReadSemicolon(const std::string& text) const {
  if (text != ";") ZEV_ANA_FAIL("\";\"が抜けている", text);
}

void ZEVDBAna::ReadArrayHead(const std::string& text, int32_t kind, uint32_t& declaredSize) {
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

void ZEVDBAna::ReadArrayEnd(const std::string& text, uint32_t declaredSize, size_t count) const {
  ReadSemicolon(text);
  if (declaredSize != 0 && declaredSize != count)
    ZEV_THROW(kExcSyntax, "配列の要素数が不正(ArraySize=%d, size=%d)", static_cast<int>(declaredSize),
              static_cast<int>(count));
}
