#include "engine/db/ZEVParser.h"

#include <array>
#include <functional>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBKeywords.h"
#include "platform/common/Text.h"

namespace {

constexpr int32_t kNoClass = 0;

// The class of every byte: ASCII letters, digits, blanks, line ends and
// punctuation by the C locale; lead bytes 3; NUL, the other control bytes
// and the single bytes from 0x7F up that lead nothing have none.
std::array<int32_t, 256> MakeClasses() {
  std::array<int32_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    int32_t kind = kNoClass;
    if (plat::IsLead932(static_cast<uint8_t>(c)))
      kind = ZEV_TOKEN_DBCS;
    else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      kind = ZEV_TOKEN_WORD;
    else if (c >= '0' && c <= '9')
      kind = ZEV_TOKEN_NUMBER;
    else if (c == ' ' || c == '\t')
      kind = ZEV_TOKEN_BLANK;
    else if (c == '\r' || c == '\n')
      kind = ZEV_TOKEN_NEWLINE;
    else if (c > 0x20 && c < 0x7F)
      kind = ZEV_TOKEN_SYMBOL;
    classes[c] = kind;
  }
  return classes;
}

const std::array<int32_t, 256> kClasses = MakeClasses();

[[noreturn]] void NoClass(unsigned char c) { ZEV_THROW(kExcSyntax, "文字種別の識別に失敗(chr=%02X)", c); }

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
  if (hexAhead || negativeAhead) JoinNumbers();
  // Split joined every word with what follows it but a quoted text.
  if (!joinedEarly || hasQuote || numberAfterWord) JoinWords();
  for (size_t i = 0; i < count; ++i) {
    if (tokens[i].kind == ZEV_TOKEN_WORD) tokens[i].keyword = static_cast<int16_t>(ZEVDBKeywordIndex(tokens[i].text));
  }
}

// Splits the line into runs of one class, each symbol a token of its own,
// and joins every quoted text into one word on the way; with joinWords a
// run of letters or digits right after a word joins it at once, unless a
// '_' or '.' is met, which ends the split with false.
bool ZEVParser::Split(std::string_view text, bool joinWords) {
  count = 0;
  hasUnderscore = hasDot = hexAhead = negativeAhead = hasQuote = numberAfterWord = false;
  const size_t n = text.size();
  const auto classOf = [&text](size_t i) { return kClasses[static_cast<unsigned char>(text[i])]; };
  // Past the byte at i, and past its trail byte when it leads one.
  const auto step = [&](size_t i) {
    const int32_t kind = classOf(i);
    if (kind == kNoClass) NoClass(static_cast<unsigned char>(text[i]));
    if (kind != ZEV_TOKEN_DBCS) return i + 1;
    if (i + 1 >= n || text[i + 1] == '\0') NoClass(static_cast<unsigned char>(text[i]));
    return i + 2;
  };
  bool unclosed = false;
  bool afterBlank = false;
  size_t i = 0;
  while (i < n) {
    const int32_t kind = classOf(i);
    const char c = text[i];
    if (kind == ZEV_TOKEN_SYMBOL && c == '"') {
      // Every byte up to the closing quote is classed, the rest of the line
      // too when there is none.
      size_t j = i + 1;
      while (j < n && text[j] != '"') j = step(j);
      if (j < n) {
        Emit(text.substr(i + 1, j - i - 1), ZEV_TOKEN_WORD, afterBlank);
        hasQuote = true;
      } else {
        tokens[count++] = {text.substr(i, 1), ZEV_TOKEN_SYMBOL, -1, afterBlank};
        unclosed = true;
      }
      i = j + 1;
      afterBlank = false;
    } else if (kind == ZEV_TOKEN_SYMBOL) {
      if (c == '_' || c == '.') {
        if (joinWords) return false;
        hasUnderscore = hasUnderscore || c == '_';
        hasDot = hasDot || c == '.';
      }
      Emit(text.substr(i, 1), ZEV_TOKEN_SYMBOL, afterBlank);
      ++i;
      afterBlank = false;
    } else {
      size_t j = i;
      if (kind == ZEV_TOKEN_DBCS) {
        do j = step(j);
        while (j < n && classOf(j) == kind);
      } else {
        if (kind == kNoClass) NoClass(static_cast<unsigned char>(c));
        do ++j;
        while (j < n && classOf(j) == kind);
      }
      if (kind == ZEV_TOKEN_BLANK || kind == ZEV_TOKEN_NEWLINE) {
        afterBlank = true;
      } else {
        ZEVToken* before = count > 0 ? &tokens[count - 1] : nullptr;
        if (joinWords && !afterBlank && before && before->kind == ZEV_TOKEN_WORD &&
            (kind == ZEV_TOKEN_WORD || kind == ZEV_TOKEN_NUMBER) &&
            before->text.data() + before->text.size() == text.data() + i)
          before->text = std::string_view(before->text.data(), before->text.size() + (j - i));
        else
          Emit(text.substr(i, j - i), kind, afterBlank);
        afterBlank = false;
      }
      i = j;
    }
  }
  if (!unclosed) tokens[count++] = {std::string_view(), ZEV_TOKEN_END, -1, afterBlank};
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
void ZEVParser::JoinNumbers() {
  size_t w = 0;
  for (size_t i = 0; i < count; ++i) {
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
