#include "engine/db/ZEVParser.h"

#include <array>
#include <functional>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBKeywords.h"
#include "platform/common/Text.h"

namespace {

// What a byte may start or continue, one bit a class: ASCII letters,
// digits, blanks and line ends (which end a token alike), punctuation by the
// C locale, and lead bytes. NUL, the other control bytes and the single
// bytes from 0x7F up that lead nothing have none.
enum : uint8_t { kNoClass = 0, kLetter = 1, kDigit = 2, kSpace = 4, kSymbol = 8, kLead = 16 };

std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    uint8_t bits = kNoClass;
    if (plat::IsLead932(static_cast<uint8_t>(c)))
      bits = kLead;
    else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      bits = kLetter;
    else if (c >= '0' && c <= '9')
      bits = kDigit;
    else if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
      bits = kSpace;
    else if (c > 0x20 && c < 0x7F)
      bits = kSymbol;
    classes[c] = bits;
  }
  return classes;
}

const std::array<uint8_t, 256> kClasses = MakeClasses();

uint8_t ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

[[noreturn]] void NoClass(char c) {
  ZEV_THROW(kExcSyntax, "文字種別の識別に失敗(chr=%02X)", static_cast<unsigned char>(c));
}

// Past the run of bytes of the classes in bits that starts at p.
const char* SkipRun(const char* p, const char* end, uint8_t bits) {
  while (p != end && (ClassOf(*p) & bits)) ++p;
  return p;
}

// Past the lead byte at p and its trail byte, which may be any but NUL.
const char* SkipDouble(const char* p, const char* end) {
  if (end - p < 2 || p[1] == '\0') NoClass(*p);
  return p + 2;
}

// The closing quote of a quoted text whose bytes start at p, or end; every
// byte on the way is classed.
const char* FindQuote(const char* p, const char* end) {
  while (p != end && *p != '"') {
    const uint8_t bits = ClassOf(*p);
    if (bits == kNoClass) NoClass(*p);
    p = bits == kLead ? SkipDouble(p, end) : p + 1;
  }
  return p;
}

// The text of one byte.
bool IsByte(std::string_view text, char c) { return text.size() == 1 && text[0] == c; }

}  // namespace

void ZEVParser::Tokenize(std::string_view text) {
  line = text;
  // A token takes a byte at least, and the end token one more.
  if (tokens.size() < text.size() + 1) tokens.resize(text.size() + 1);
  if (!store.empty()) store.clear();
  // Most lines hold no '_' or '.', the only joins a word joined early would
  // change: their words join as the runs come. A line with one is read again
  // with every pass in its order.
  const bool joinedEarly = Split(text, true);
  if (!joinedEarly) Split(text, false);
  if (hasUnderscore) JoinAround('_');
  if (hasDot) JoinAround('.');
  if (numberJoinFrom != kNoJoin) JoinNumbers(joinedEarly ? numberJoinFrom : 0);
  // Split joined every word with what follows it but a quoted text, and
  // named the keywords of the words it joined; the number joins change no
  // word, the word join does.
  if (joinedEarly && !quoteTouchesWord && !numberAfterWord) return;
  JoinWords();
  for (size_t i = 0; i < count; ++i) {
    if (tokens[i].kind == ZEV_TOKEN_WORD) tokens[i].keyword = static_cast<int16_t>(ZEVDBKeywordIndex(tokens[i].text));
  }
}

// Splits the line into runs of one class, each symbol a token of its own,
// and joins every quoted text into one word on the way; with joinWords a
// run of letters and digits that starts with a letter is one word at once,
// unless a '_' or '.' is met, which ends the split with false.
bool ZEVParser::Split(std::string_view text, bool joinWords) {
  count = 0;
  hasUnderscore = hasDot = quoteTouchesWord = numberAfterWord = false;
  numberJoinFrom = kNoJoin;
  const char* p = text.data();
  const char* const end = p + text.size();
  ZEVToken* const first = tokens.data();
  ZEVToken* out = first;
  bool afterBlank = false;
  const auto emit = [&](const char* from, const char* to, int32_t kind) {
    *out++ = {std::string_view(from, static_cast<size_t>(to - from)), kind, -1, afterBlank};
    afterBlank = false;
  };
  // The joins of numbers start at a "0" with a text beginning with 'x'
  // right after it, or at a "-" with a number right after it; no later join
  // makes either pair, and no join reaches back before the first.
  const auto joinNumbersFrom = [&](char c) {
    if (numberJoinFrom == kNoJoin && !afterBlank && out != first && IsByte(out[-1].text, c))
      numberJoinFrom = static_cast<size_t>(out - first) - 1;
  };
  const auto emitNumber = [&](const char* from, const char* to) {
    joinNumbersFrom('-');
    emit(from, to, ZEV_TOKEN_NUMBER);
  };
  const auto emitWord = [&](const char* from, const char* to) {
    if (from != to && *from == 'x') joinNumbersFrom('0');
    emit(from, to, ZEV_TOKEN_WORD);
    if (joinWords) out[-1].keyword = static_cast<int16_t>(ZEVDBKeywordIndex(out[-1].text));
  };
  const uint8_t wordBits = joinWords ? kLetter | kDigit : kLetter;
  while (p != end) {
    const char* const start = p;
    const uint8_t bits = ClassOf(*p);
    if (bits == kSpace) {
      p = SkipRun(p + 1, end, kSpace);
      afterBlank = true;
    } else if (bits == kLetter) {
      p = SkipRun(p + 1, end, wordBits);
      emitWord(start, p);
    } else if (bits == kDigit) {
      p = SkipRun(p + 1, end, kDigit);
      emitNumber(start, p);
    } else if (bits == kSymbol && *p == '"') {
      p = FindQuote(p + 1, end);
      if (p == end) {
        // The quote swallows the rest of the line and the end token.
        emit(start, start + 1, ZEV_TOKEN_SYMBOL);
        count = static_cast<size_t>(out - first);
        return true;
      }
      // A word right before the quoted text, or a word, number or quoted
      // text right after it, is for the word join.
      quoteTouchesWord = quoteTouchesWord || (!afterBlank && out != first && out[-1].kind == ZEV_TOKEN_WORD);
      emitWord(start + 1, p++);
      quoteTouchesWord = quoteTouchesWord || (p != end && ((ClassOf(*p) & (kLetter | kDigit)) != 0 || *p == '"'));
    } else if (bits == kSymbol) {
      if (*p == '_' || *p == '.') {
        if (joinWords) return false;
        hasUnderscore = hasUnderscore || *p == '_';
        hasDot = hasDot || *p == '.';
      }
      emit(start, ++p, ZEV_TOKEN_SYMBOL);
    } else if (bits == kLead) {
      do p = SkipDouble(p, end);
      while (p != end && ClassOf(*p) == kLead);
      emit(start, p, ZEV_TOKEN_DBCS);
    } else {
      NoClass(*p);
    }
  }
  *out++ = {std::string_view(), ZEV_TOKEN_END, -1, afterBlank};
  count = static_cast<size_t>(out - first);
  return true;
}

std::string_view ZEVParser::Join(std::string_view a, std::string_view b) {
  const std::less<const char*> before;
  const bool inLine = !before(a.data(), line.data()) && !before(line.data() + line.size(), b.data() + b.size());
  if (inLine && a.data() + a.size() == b.data()) return std::string_view(a.data(), a.size() + b.size());
  std::string& joined = store.emplace_back(a);
  joined += b;
  return joined;
}

// A symbol c takes in the word right before it and the word or number
// right after it, and is a word when it took either; the walk goes on after
// it, so chains such as a_b_1 become one word.
void ZEVParser::JoinAround(char c) {
  size_t w = 0;
  for (size_t i = 0; i < count; ++i) {
    if (tokens[i].kind != ZEV_TOKEN_SYMBOL || tokens[i].text[0] != c) {
      Keep(w, i);
      continue;
    }
    ZEVToken token = tokens[i];
    bool joined = false;
    if (w > 0 && !token.afterBlank && tokens[w - 1].kind == ZEV_TOKEN_WORD) {
      const ZEVToken& before = tokens[--w];
      token.text = Join(before.text, token.text);
      token.afterBlank = before.afterBlank;
      joined = true;
    }
    if (i + 1 < count && !tokens[i + 1].afterBlank &&
        (tokens[i + 1].kind == ZEV_TOKEN_WORD || tokens[i + 1].kind == ZEV_TOKEN_NUMBER)) {
      token.text = Join(token.text, tokens[++i].text);
      joined = true;
    }
    if (joined) token.kind = ZEV_TOKEN_WORD;
    tokens[w++] = token;
  }
  count = w;
}

// "0" followed right by a text that begins with 'x' takes in the words and
// numbers right after it as one number (0x1F tokenizes as 0, x, 1 and F);
// then "-" followed right by a number takes it in. One walk does both in
// that order: a "-" sees the number after it as the first join leaves it.
void ZEVParser::JoinNumbers(size_t from) {
  size_t w = from;
  for (size_t i = from; i < count; ++i) {
    // Only a "0" or a "-" starts a join.
    const std::string_view text = tokens[i].text;
    if (text.size() != 1 || (text[0] != '0' && text[0] != '-')) {
      Keep(w, i);
      continue;
    }
    ZEVToken token;
    if (TakeHex(i, token)) {
      KeepJoined(w, token);
      continue;
    }
    if (tokens[i].text == "-" && i + 1 < count && !tokens[i + 1].afterBlank) {
      size_t next = i + 1;
      ZEVToken number = tokens[next];
      TakeHex(next, number);
      if (number.kind == ZEV_TOKEN_NUMBER) {
        token = tokens[i];
        token.text = Join(token.text, number.text);
        token.kind = ZEV_TOKEN_NUMBER;
        KeepJoined(w, token);
        i = next;
        continue;
      }
    }
    Keep(w, i);
  }
  count = w;
}

// The hexadecimal number that begins at token i, if one does: i moves to
// its last token.
bool ZEVParser::TakeHex(size_t& i, ZEVToken& number) {
  if (tokens[i].text != "0" || i + 1 == count || tokens[i + 1].afterBlank || !tokens[i + 1].text.starts_with('x'))
    return false;
  number = tokens[i];
  number.kind = ZEV_TOKEN_NUMBER;
  for (++i;
       i < count && !tokens[i].afterBlank && (tokens[i].kind == ZEV_TOKEN_NUMBER || tokens[i].kind == ZEV_TOKEN_WORD);
       ++i)
    number.text = Join(number.text, tokens[i].text);
  --i;
  return true;
}

// Words and numbers right after a word join it.
void ZEVParser::JoinWords() {
  size_t w = 0;
  for (size_t i = 0; i < count; ++i) {
    const ZEVToken& token = tokens[i];
    if (w > 0 && !token.afterBlank && tokens[w - 1].kind == ZEV_TOKEN_WORD &&
        (token.kind == ZEV_TOKEN_NUMBER || token.kind == ZEV_TOKEN_WORD)) {
      tokens[w - 1].text = Join(tokens[w - 1].text, token.text);
    } else {
      Keep(w, i);
    }
  }
  count = w;
}

// JoinNumbers puts a joined number at the write position w.
void ZEVParser::KeepJoined(size_t& w, const ZEVToken& number) {
  numberAfterWord = numberAfterWord || (w > 0 && !number.afterBlank && tokens[w - 1].kind == ZEV_TOKEN_WORD);
  tokens[w++] = number;
}

// A compacting pass keeps token i at the write position w.
void ZEVParser::Keep(size_t& w, size_t i) {
  if (w != i) tokens[w] = tokens[i];
  ++w;
}
