#include "engine/db/ZEVParser.h"

#include <algorithm>
#include <utility>

#include "engine/core/ZEVException.h"
#include "platform/common/Text.h"

namespace {

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAsciiPunct(unsigned char c) { return c > 0x20 && c < 0x7F && !IsAsciiLetter(c) && !IsAsciiDigit(c); }
bool IsWord(const ZEVToken& t) { return t.kind == ZEV_TOKEN_WORD; }

}  // namespace

ZEVParser::ZEVParser(std::string_view text) { Tokenize(text); }

bool ZEVParser::IsLetterOrDigit(unsigned char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

int32_t ZEVParser::GetCharType(unsigned char c) {
  if (plat::IsLead932(c)) return ZEV_TOKEN_DBCS;
  if (IsAsciiLetter(c)) return ZEV_TOKEN_WORD;
  if (IsAsciiDigit(c)) return ZEV_TOKEN_NUMBER;
  if (c == ' ' || c == '\t') return ZEV_TOKEN_BLANK;
  if (c == '\r' || c == '\n') return ZEV_TOKEN_NEWLINE;
  if (IsAsciiPunct(c)) return ZEV_TOKEN_SYMBOL;
  if (c == 0) return ZEV_TOKEN_END;
  ZEV_THROW(kExcSyntax, "文字種別の識別に失敗(chr=%02X)", c);
}

void ZEVParser::Tokenize(std::string_view text) {
  int32_t runKind = 0;
  size_t runStart = 0;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] != '\0') {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int32_t kind = GetCharType(c);
    if (kind != runKind && runKind != 0) {
      tokens.push_back({std::string(text.substr(runStart, i - runStart)), runKind});
      runKind = 0;
    }
    if (runKind == 0) {
      runKind = kind;
      runStart = i;
    }
    if (kind == ZEV_TOKEN_DBCS) {
      // A lead byte must be followed by its trail byte inside the text.
      if (i + 1 >= n || text[i + 1] == '\0') ZEV_THROW(kExcSyntax, "文字種別の識別に失敗(chr=%02X)", c);
      ++i;
    }
    ++i;
  }
  if (runKind != 0) tokens.push_back({std::string(text.substr(runStart, i - runStart)), runKind});
  tokens.push_back({std::string(), ZEV_TOKEN_END});
}

// The passes compact the list in place: kept tokens move down to the write
// position w, so a pass allocates nothing.
void ZEVParser::Keep(size_t& w, size_t i) {
  if (w != i) tokens[w] = std::move(tokens[i]);
  ++w;
}

void ZEVParser::SplitSymbols() {
  const bool anyRun = std::any_of(tokens.begin(), tokens.end(),
                                  [](const ZEVToken& t) { return t.kind == ZEV_TOKEN_SYMBOL && t.text.size() > 1; });
  if (!anyRun) return;
  std::vector<ZEVToken> out;
  out.reserve(tokens.size() * 2);
  for (ZEVToken& t : tokens) {
    if (t.kind == ZEV_TOKEN_SYMBOL && t.text.size() > 1) {
      for (char c : t.text) out.push_back({std::string(1, c), ZEV_TOKEN_SYMBOL});
    } else {
      out.push_back(std::move(t));
    }
  }
  tokens = std::move(out);
}

void ZEVParser::JoinQuoted() {
  size_t w = 0;
  bool inQuote = false;
  std::string collected;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const bool isQuote = tokens[i].text == "\"";
    if (!inQuote) {
      inQuote = isQuote;
      Keep(w, i);
    } else if (isQuote) {
      tokens[w - 1] = {std::move(collected), ZEV_TOKEN_WORD};  // the opening quote's place
      collected = std::string();
      inQuote = false;
    } else {
      collected += tokens[i].text;  // an unclosed quote swallows the rest, end token included
    }
  }
  tokens.resize(w);
}

void ZEVParser::JoinAround(char c) {
  size_t w = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != ZEV_TOKEN_SYMBOL || tokens[i].text.empty() || tokens[i].text[0] != c) {
      Keep(w, i);
      continue;
    }
    ZEVToken t = std::move(tokens[i]);
    bool joined = false;
    if (w > 0 && IsWord(tokens[w - 1])) {
      t.text.insert(0, tokens[--w].text);
      joined = true;
    }
    if (i + 1 < tokens.size() && (tokens[i + 1].kind == ZEV_TOKEN_WORD || tokens[i + 1].kind == ZEV_TOKEN_NUMBER)) {
      t.text += tokens[++i].text;
      joined = true;
    }
    if (joined) t.kind = ZEV_TOKEN_WORD;
    tokens[w++] = std::move(t);
  }
  tokens.resize(w);
}

void ZEVParser::JoinHex() {
  size_t w = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].text == "0" && i + 1 < tokens.size() && !tokens[i + 1].text.empty() && tokens[i + 1].text[0] == 'x') {
      ZEVToken merged{"0" + tokens[i + 1].text, ZEV_TOKEN_NUMBER};
      i += 2;
      while (i < tokens.size() && (tokens[i].kind == ZEV_TOKEN_NUMBER || tokens[i].kind == ZEV_TOKEN_WORD))
        merged.text += tokens[i++].text;
      --i;
      tokens[w++] = std::move(merged);
    } else {
      Keep(w, i);
    }
  }
  tokens.resize(w);
}

void ZEVParser::JoinNegative() {
  size_t w = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].text == "-" && i + 1 < tokens.size() && tokens[i + 1].kind == ZEV_TOKEN_NUMBER) {
      tokens[w++] = {"-" + tokens[i + 1].text, ZEV_TOKEN_NUMBER};
      ++i;
    } else {
      Keep(w, i);
    }
  }
  tokens.resize(w);
}

void ZEVParser::JoinWords() {
  size_t w = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if ((tokens[i].kind == ZEV_TOKEN_NUMBER || tokens[i].kind == ZEV_TOKEN_WORD) && w > 0 && IsWord(tokens[w - 1])) {
      tokens[w - 1].text += tokens[i].text;
    } else {
      Keep(w, i);
    }
  }
  tokens.resize(w);
}

void ZEVParser::RemoveType(int32_t kind) {
  std::erase_if(tokens, [kind](const ZEVToken& t) { return t.kind == kind; });
}

void ZEVParser::ApplyStatementPasses() {
  SplitSymbols();
  JoinQuoted();
  JoinAround('_');
  JoinAround('.');
  JoinHex();
  JoinNegative();
  JoinWords();
  RemoveType(ZEV_TOKEN_NEWLINE);
  RemoveType(ZEV_TOKEN_BLANK);
}

void ZEVParser::ApplyNamePasses() {
  JoinAround('_');
  JoinWords();
}
