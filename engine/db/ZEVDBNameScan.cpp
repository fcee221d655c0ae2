#include "engine/db/ZEVDBNameScan.h"

#include "platform/common/Text.h"

namespace {

// Character classes of the runs.
enum : uint8_t { kLetter, kDigit, kBlank, kNewline, kPunct, kDouble, kNone };
// Token kinds.
enum : uint8_t { kWord, kNumber, kSymbol, kOther, kEnd };

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

uint8_t ClassOf(unsigned char c) {
  if (IsLetter(c)) return kLetter;
  if (IsDigit(c)) return kDigit;
  if (c == ' ' || c == '\t') return kBlank;
  if (c == '\r' || c == '\n') return kNewline;
  if (c > 0x20 && c < 0x7F) return kPunct;
  return kNone;
}

}  // namespace

// Most names are parts of letters and digits, each beginning with a letter,
// joined by single dots, with '_' runs only before a letter or digit and
// not at the start of a later part: such a name is whole, its parts split at
// the dots. Any other byte, or a '_' elsewhere, leaves the name to the full
// reading.
bool ZEVDBNameScan::ScanPlain(std::string_view name) {
  size_t begin = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (IsLetter(c)) continue;
    if (IsDigit(c)) {
      if (i == begin) return false;
    } else if (c == '.') {
      if (i == begin) return false;
      parts.push_back(name.substr(begin, i - begin));
      begin = i + 1;
    } else if (c == '_') {
      if (i == begin && begin != 0) return false;
      while (i + 1 < name.size() && name[i + 1] == '_') ++i;
      if (i + 1 == name.size() || !(IsLetter(name[i + 1]) || IsDigit(name[i + 1]))) return false;
      ++i;  // the letter or digit after the run
    } else {
      return false;
    }
  }
  if (begin == name.size()) return false;
  parts.push_back(name.substr(begin));
  return true;
}

bool ZEVDBNameScan::IsPlainPiece(std::string_view piece) {
  return !piece.empty() && IsLetter(piece.front()) && (IsLetter(piece.back()) || IsDigit(piece.back())) &&
         Scan(piece) == kWhole;
}

ZEVDBNameScan::Verdict ZEVDBNameScan::Scan(std::string_view name) {
  parts.clear();
  if (ScanPlain(name)) return kWhole;
  parts.clear();
  text = name;
  holding = hasLast = underscoreOpen = decided = false;
  expectPart = true;
  verdict = kBadPart;
  const uint32_t n = static_cast<uint32_t>(name.size());
  uint32_t runBegin = 0;
  uint8_t runClass = kNone;
  uint32_t i = 0;
  while (i < n && name[i] != '\0') {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    uint8_t charClass = kDouble;
    if (!plat::IsLead932(c)) {
      charClass = ClassOf(c);
      if (charClass == kNone) {
        badChar = c;
        return kBadChar;
      }
    } else if (i + 1 >= n || name[i + 1] == '\0') {
      badChar = c;  // a lead byte without its trail byte
      return kBadChar;
    }
    if (charClass != runClass) {
      if (runClass != kNone) Run(runClass, runBegin, i);
      runClass = charClass;
      runBegin = i;
    }
    i += charClass == kDouble ? 2 : 1;
  }
  if (runClass != kNone) Run(runClass, runBegin, i);
  // The end closes the joins and the walk.
  if (underscoreOpen) {
    underscore.kind = underscoreJoined ? kWord : kSymbol;
    JoinWords(underscore);
  } else if (holding) {
    JoinWords(held);
  }
  JoinWords(Token{i, i, kEnd, false});
  if (hasLast) Walk(last);
  return verdict;
}

// The join around '_': a run of symbols that starts with '_' takes in the
// word before it and the word or number after it, and is a word when it
// took either.
void ZEVDBNameScan::Run(uint8_t charClass, uint32_t begin, uint32_t end) {
  const bool nameRun = charClass == kLetter || charClass == kDigit;
  if (underscoreOpen) {
    underscoreOpen = false;
    if (nameRun) {
      underscore.end = end;
      underscore.kind = kWord;
      held = underscore;
      holding = true;
      return;
    }
    underscore.kind = underscoreJoined ? kWord : kSymbol;
    held = underscore;
    holding = true;
  }
  if (charClass == kPunct && text[begin] == '_') {
    bool onlyUnderscores = true;
    for (uint32_t k = begin; k < end; ++k) onlyUnderscores = onlyUnderscores && text[k] == '_';
    underscore = Token{begin, end, kSymbol, onlyUnderscores};
    underscoreJoined = holding && held.kind == kWord;
    if (underscoreJoined) {
      underscore.begin = held.begin;
      underscore.nameChars = underscore.nameChars && held.nameChars;
    } else if (holding) {
      JoinWords(held);
    }
    holding = false;
    underscoreOpen = true;
    return;
  }
  if (holding) JoinWords(held);
  const uint8_t kind = charClass == kLetter  ? kWord
                       : charClass == kDigit ? kNumber
                       : charClass == kPunct ? kSymbol
                                             : kOther;
  held = Token{begin, end, kind, nameRun};
  holding = true;
}

// Words and numbers right after a word join it.
void ZEVDBNameScan::JoinWords(const Token& token) {
  if (hasLast && last.kind == kWord && (token.kind == kWord || token.kind == kNumber)) {
    last.end = token.end;
    last.nameChars = last.nameChars && token.nameChars;
    return;
  }
  if (hasLast) Walk(last);
  last = token;
  hasLast = true;
}

// A part, then '.' or the end, and so on.
void ZEVDBNameScan::Walk(const Token& token) {
  if (decided) return;
  if (expectPart) {
    if (token.kind != kWord || !token.nameChars) {
      decided = true;
      return;
    }
    parts.push_back(text.substr(token.begin, token.end - token.begin));
    expectPart = false;
    return;
  }
  if (token.kind == kEnd) {
    verdict = kWhole;
    decided = true;
  } else if (token.kind == kSymbol && token.end - token.begin == 1 && text[token.begin] == '.') {
    expectPart = true;
  } else {
    decided = true;
  }
}
