/*
 * Reads data base text into a ZEVDBMng the way the former parser did, so that DbFuzzInput.cpp can
 * hold the engine's parser against it. ParseFile starts a Session and Parse finds and reads a
 * file; ParseLine cuts each line into tokens and feeds them to the analyser on top of the file's
 * stack, which adds its record or define when the statement ends. An include calls Parse again
 * with the same Session. ReadName uses the same tokenizer with fewer joins. Messages, codes and
 * the order of the checks are compared with the engine's, so a change to them shows up as a
 * disagreement.
 */
#include "tools/support/DbReferenceParser.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVPath.h"
#include "engine/core/ZEVSysConfig.h"
#include "engine/db/ZEVDBRecordDirectory.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "engine/db/ZEVDBRecordString.h"
#include "engine/db/ZEVDBRecordStringArray.h"
#include "engine/db/ZEVToken.h"
#include "platform/common/Files.h"
#include "platform/common/Text.h"

namespace dbref {
namespace {

// The message must be a string literal, since it is joined with "(word=%s)" at compile time. It
// throws, so the lines after a check run only when the check held.
#define REF_FAIL(message, text) ZEV_THROW(kExcSyntax, message "(word=%s)", (text).c_str())

// The order matters: MakeAnalyser switches on the index, and ParseLine tests 8 and 9 for the
// comment marks. KeywordIndex has the length 10 written out.
const char* const kKeywords[] = {"NUMBER", "STRING", "NUMBERARRAY", "STRINGARRAY",   "STRUCT",
                                 "ENUM",   "DEFINE", "INCLUDE",     "COMMENT_START", "COMMENT_END"};

int32_t KeywordIndex(const std::string& text) {
  for (int32_t i = 0; i < 10; ++i) {
    if (text == kKeywords[i]) return i;
  }
  return -1;
}

struct Token {
  std::string text;
  int32_t kind;
};

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Printable ASCII that is neither letter nor digit; the space and 0x7F are outside the range.
bool IsAsciiPunct(unsigned char c) { return c > 0x20 && c < 0x7F && !IsAsciiLetter(c) && !IsAsciiDigit(c); }
bool IsWord(const Token& t) { return t.kind == ZEV_TOKEN_WORD; }
bool IsLetterOrDigit(unsigned char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

// The lead byte test comes first, so the first byte of a two-byte character is never taken for
// something else. Bytes with no class, such as the control byte 0x01, throw.
int32_t GetCharType(unsigned char c) {
  if (plat::IsLead932(c)) return ZEV_TOKEN_DBCS;
  if (IsAsciiLetter(c)) return ZEV_TOKEN_WORD;
  if (IsAsciiDigit(c)) return ZEV_TOKEN_NUMBER;
  if (c == ' ' || c == '\t') return ZEV_TOKEN_BLANK;
  if (c == '\r' || c == '\n') return ZEV_TOKEN_NEWLINE;
  if (IsAsciiPunct(c)) return ZEV_TOKEN_SYMBOL;
  if (c == 0) return ZEV_TOKEN_END;
  ZEV_THROW(kExcSyntax, "文字種別の識別に失敗(chr=%02X)", c);
}

// The former tokenizer: a list of string tokens and one pass per join.
class Tokens {
 public:
  // Groups neighbouring bytes of one class into a token: "ab12 " gives "ab", "12" and " ". A NUL
  // ends the text, and a runKind of 0 means that no run is open. An END token is put last, which
  // lets ReadName look one token past a word.
  explicit Tokens(std::string_view text) {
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
        // A lead byte with nothing after it is refused as if it had no class. Otherwise the second
        // byte is skipped whatever its value, so one with the code of "|" is not read as a symbol.
        if (i + 1 >= n || text[i + 1] == '\0') ZEV_THROW(kExcSyntax, "文字種別の識別に失敗(chr=%02X)", c);
        ++i;
      }
      ++i;
    }
    if (runKind != 0) tokens.push_back({std::string(text.substr(runStart, i - runStart)), runKind});
    tokens.push_back({std::string(), ZEV_TOKEN_END});
  }

  // Neighbouring symbols arrive as one run, so "};" has to become "}" and ";" before a statement
  // can be read.
  void SplitSymbols() {
    std::vector<Token> out;
    for (Token& t : tokens) {
      if (t.kind == ZEV_TOKEN_SYMBOL && t.text.size() > 1) {
        for (char c : t.text) out.push_back({std::string(1, c), ZEV_TOKEN_SYMBOL});
      } else {
        out.push_back(std::move(t));
      }
    }
    tokens = std::move(out);
  }
  // Turns a quoted text into one word token without its quotes; two quotes side by side give an
  // empty word. Nothing is kept between the quotes, so tokens[w - 1] is still the opening one when
  // the closing one comes. Without a closing quote the bare quote symbol ends up last, and the
  // rest of the line is dropped together with the END token.
  void JoinQuoted() {
    size_t w = 0;
    bool inQuote = false;
    std::string collected;
    for (size_t i = 0; i < tokens.size(); ++i) {
      const bool isQuote = tokens[i].text == "\"";
      if (!inQuote) {
        inQuote = isQuote;
        Keep(w, i);
      } else if (isQuote) {
        tokens[w - 1] = {std::move(collected), ZEV_TOKEN_WORD};
        collected = std::string();
        inQuote = false;
      } else {
        collected += tokens[i].text;
      }
    }
    tokens.resize(w);
  }
  // Joins the symbol c with a word before it and a word or number after it: "unit", "_", "2"
  // becomes the word "unit_2". A number before it is not taken, so "1.5" ends as "1" and ".5".
  // With no neighbour to join, the token stays a symbol.
  void JoinAround(char c) {
    size_t w = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i].kind != ZEV_TOKEN_SYMBOL || tokens[i].text.empty() || tokens[i].text[0] != c) {
        Keep(w, i);
        continue;
      }
      Token t = std::move(tokens[i]);
      bool joined = false;
      // Looks at the tokens already written, so chains grow: in "a_b_c" the second "_" finds "a_b"
      // here.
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
  // Puts hexadecimal numbers back together: "0x1F" arrives as "0", "x", "1", "F". Only a small x
  // counts, and all words and numbers directly after it are taken.
  void JoinHex() {
    size_t w = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i].text == "0" && i + 1 < tokens.size() && !tokens[i + 1].text.empty() &&
          tokens[i + 1].text[0] == 'x') {
        Token merged{"0" + tokens[i + 1].text, ZEV_TOKEN_NUMBER};
        i += 2;
        while (i < tokens.size() && (tokens[i].kind == ZEV_TOKEN_NUMBER || tokens[i].kind == ZEV_TOKEN_WORD))
          merged.text += tokens[i++].text;
        // The inner loop stopped on the first token not taken; stepping back lets the outer loop's
        // increment land on it.
        --i;
        tokens[w++] = std::move(merged);
      } else {
        Keep(w, i);
      }
    }
    tokens.resize(w);
  }
  // A minus directly before a number becomes its sign whatever stands in front, so "3-4" gives "3"
  // and "-4". In "- 5" the blank keeps them apart. Running after JoinHex lets "-0x10" become one
  // number.
  void JoinNegative() {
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
  // Appends a word or number to the word before it, so "unit12" is one word. A leading number
  // stays apart: "12ab" remains "12" and "ab".
  void JoinWords() {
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
  void RemoveType(int32_t kind) {
    std::erase_if(tokens, [kind](const Token& t) { return t.kind == kind; });
  }
  // The order matters. Symbols are split first so that a quote is a token of its own, and quoted
  // texts are closed before the joins can change their contents. Newlines and blanks go last,
  // because until then they keep separate words from being joined. COMMENT_START and COMMENT_END
  // exist as single words only after the "_" join.
  void ApplyStatementPasses() {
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
  // Dots are not joined, so they still separate the parts, and neither symbols nor blanks are
  // treated. "a..b" keeps ".." as one token, which ReadName refuses.
  void ApplyNamePasses() {
    JoinAround('_');
    JoinWords();
  }

  std::vector<Token> tokens;

 private:
  // Moves token i down to the write position, which never passes the read position. The test
  // avoids moving a token onto itself.
  void Keep(size_t& w, size_t i) {
    if (w != i) tokens[w] = std::move(tokens[i]);
    ++w;
  }
};

// Higher than the states the analysers use, which end at 11. FeedAnalyser takes an analyser off
// the stack when it reaches this.
constexpr uint32_t kDone = 12;

// The former analysers: the statement's full name grows in each.
class Ana {
 public:
  Ana(ZEVDBMng& mng_, std::string prefix) : name(std::move(prefix)), mng(mng_) {}
  virtual ~Ana() = default;
  virtual void Feed(const std::string& text, int32_t kind) = 0;
  // True while a keyword may open a statement inside this one.
  virtual bool AcceptsKeyword() const { return false; }
  // True where a number is expected; FeedAnalyser then replaces the name of a define by its value.
  virtual bool WantsValue() const { return false; }

  void AppendName(const std::string& word) {
    if (!name.empty()) name += '.';
    name += word;
  }
  // Reads decimal, hexadecimal with 0x and octal with a leading 0, so "010" is 8. Text with no
  // digit at the start gives 0. A value above 32 bits becomes 0xFFFFFFFF, with or without a minus.
  // "-5" gives 0xFFFFFFFB, which is -5 again once cast to int32_t.
  static uint32_t ToNumber(const std::string& text) {
    const char* digits = text.c_str();
    const bool negative = *digits == '-';
    if (negative) ++digits;
    if (*digits < '0' || *digits > '9') return 0;
    // strtoull sets errno only on failure, so an older value has to be cleared first.
    errno = 0;
    const unsigned long long value = std::strtoull(digits, nullptr, 0);
    if (errno == ERANGE || value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    const uint32_t magnitude = static_cast<uint32_t>(value);
    return negative ? 0u - magnitude : magnitude;
  }

  // The numbers mean much the same in the analysers: 0 expects the name, 5 the value or the
  // opening brace, 9 what follows a value, 10 what follows a comma and 11 the semicolon after the
  // closing brace.
  uint32_t state = 0;
  std::string name;
  uint32_t flags = 0;

 protected:
  void ReadNameOrConst(const std::string& text, int32_t kind) {
    if (kind == ZEV_TOKEN_WORD && text == "const") {
      // The state stays 0, so the name is still expected next.
      flags |= 1;
      return;
    }
    ReadName(text, kind);
  }
  void ReadName(const std::string& text, int32_t kind) {
    if (kind != ZEV_TOKEN_WORD) REF_FAIL("不正な名前を検出", text);
    AppendName(text);
    state = 1;
  }
  void ReadEquals(const std::string& text, uint32_t next) {
    if (text != "=") REF_FAIL("\"=\"が抜けている", text);
    state = next;
  }
  void ReadNumberPart(const std::string& text, int32_t kind, uint32_t& value) {
    if (kind != ZEV_TOKEN_NUMBER) REF_FAIL("不正な値を検出", text);
    // Parts are combined with OR, so "1 | 4" gives 5. The caller must start from 0 for each new
    // value.
    value |= ToNumber(text);
    state = 9;
  }
  bool ReadBar(const std::string& text, uint32_t partState) {
    if (text != "|") return false;
    state = partState;
    return true;
  }
  const std::string& ReadWordValue(const std::string& text, int32_t kind) {
    if (kind != ZEV_TOKEN_WORD) REF_FAIL("不正な値を検出", text);
    state = 9;
    return text;
  }
  void ReadSemicolon(const std::string& text) const {
    if (text != ";") REF_FAIL("\";\"が抜けている", text);
  }
  // Reads up to the opening brace: name, "[", an optional size, "]", "=" and "{". The array
  // analysers send the states they don't handle here, and state 6 hands over to them.
  void ReadArrayHead(const std::string& text, int32_t kind, uint32_t& declaredSize) {
    switch (state) {
      case 0:
        ReadNameOrConst(text, kind);
        return;
      case 1:
        if (text != "[") REF_FAIL("\"[\"が抜けている", text);
        state = 2;
        return;
      case 2:
        if (kind == ZEV_TOKEN_NUMBER) {
          declaredSize = ToNumber(text);
          state = 3;
        } else if (text == "]") {
          state = 4;
        } else {
          REF_FAIL("不正な値 または \"[\" が抜けている", text);
        }
        return;
      case 3:
        if (text != "]") REF_FAIL("\"]\"が抜けている", text);
        state = 4;
        return;
      case 4:
        ReadEquals(text, 5);
        return;
      default:
        if (text != "{") REF_FAIL("\"{\"が抜けている", text);
        state = 6;
        return;
    }
  }
  // A size left out or given as 0 is not checked. With "[3]" and two elements this throws.
  void ReadArrayEnd(const std::string& text, uint32_t declaredSize, size_t count) const {
    ReadSemicolon(text);
    if (declaredSize != 0 && declaredSize != count)
      ZEV_THROW(kExcSyntax, "配列の要素数が不正(ArraySize=%d, size=%d)", static_cast<int>(declaredSize),
                static_cast<int>(count));
  }

  ZEVDBMng& mng;
};

class AnaNumber : public Ana {
 public:
  using Ana::Ana;
  bool WantsValue() const override { return state == 5; }
  void Feed(const std::string& text, int32_t kind) override {
    switch (state) {
      case 0:
        ReadNameOrConst(text, kind);
        return;
      case 1:
        ReadEquals(text, 5);
        return;
      case 5:
        ReadNumberPart(text, kind, value);
        return;
      default:
        // After a value either "|" leads back to state 5 for another part or ";" ends the
        // statement; the record is not added before that.
        if (ReadBar(text, 5)) return;
        if (text != ";") REF_FAIL("\";\" または \"|\" が抜けている", text);
        mng.AddRecord(new ZEVDBRecordNumber(name, flags, static_cast<int32_t>(value)));
        state = kDone;
    }
  }

 private:
  uint32_t value = 0;
};

// WantsValue is not overridden, so a text that equals the name of a define stays as written.
class AnaString : public Ana {
 public:
  using Ana::Ana;
  void Feed(const std::string& text, int32_t kind) override {
    switch (state) {
      case 0:
        ReadNameOrConst(text, kind);
        return;
      case 1:
        ReadEquals(text, 5);
        return;
      case 5:
        value = ReadWordValue(text, kind);
        return;
      default:
        ReadSemicolon(text);
        mng.AddRecord(new ZEVDBRecordString(name, flags, value));
        state = kDone;
    }
  }

 private:
  std::string value;
};

class AnaNumberArray : public Ana {
 public:
  using Ana::Ana;
  // A define may stand for the array size (2), for the first element or a part after "|" (6), and
  // for an element after a comma (10).
  bool WantsValue() const override { return state == 2 || state == 6 || state == 10; }
  void Feed(const std::string& text, int32_t kind) override {
    switch (state) {
      case 6:
        ReadNumberPart(text, kind, accumulator);
        return;
      case 9:
        if (ReadBar(text, 6)) return;
        if (text != "," && text != "}") REF_FAIL("\",\" または \"}\" または \"|\" が抜けている", text);
        values.push_back(static_cast<int32_t>(accumulator));
        state = text == "," ? 10 : 11;
        return;
      // Unlike state 6 this allows "}", so a comma may follow the last element while an empty "{}"
      // is refused.
      case 10:
        if (kind == ZEV_TOKEN_NUMBER) {
          // Assigned, not combined, which drops the bits of the element before. In "{1|2, 4}" the
          // elements become 3 and 4.
          accumulator = ToNumber(text);
          state = 9;
        } else if (text == "}") {
          state = 11;
        } else {
          REF_FAIL("不正な値 または \"}\" が抜けている", text);
        }
        return;
      case 11:
        ReadArrayEnd(text, declaredSize, values.size());
        mng.AddRecord(new ZEVDBRecordNumberArray(name, flags, std::move(values)));
        state = kDone;
        return;
      default:
        ReadArrayHead(text, kind, declaredSize);
    }
  }

 private:
  std::vector<int32_t> values;
  uint32_t declaredSize = 0;
  uint32_t accumulator = 0;
};

// The steps of AnaNumberArray without "|" and without defines; here too the list needs at least
// one element and may end in a comma.
class AnaStringArray : public Ana {
 public:
  using Ana::Ana;
  void Feed(const std::string& text, int32_t kind) override {
    switch (state) {
      case 6:
        values.push_back(ReadWordValue(text, kind));
        return;
      case 9:
        if (text != "," && text != "}") REF_FAIL("\",\" または \"}\" が抜けている", text);
        state = text == "," ? 10 : 11;
        return;
      case 10:
        if (kind == ZEV_TOKEN_WORD) {
          values.push_back(text);
          state = 9;
        } else if (text == "}") {
          state = 11;
        } else {
          REF_FAIL("不正な値 または \"}\" が抜けている", text);
        }
        return;
      case 11:
        ReadArrayEnd(text, declaredSize, values.size());
        mng.AddRecord(new ZEVDBRecordStringArray(name, flags, std::move(values)));
        state = kDone;
        return;
      default:
        ReadArrayHead(text, kind, declaredSize);
    }
  }

 private:
  std::vector<std::string> values;
  uint32_t declaredSize = 0;
};

class AnaStruct : public Ana {
 public:
  using Ana::Ana;
  // In state 6 the body is open: nested statements get analysers of their own above this one and
  // take its name as prefix. It stays in state 6 until a "}" comes.
  bool AcceptsKeyword() const override { return state == 6; }
  void Feed(const std::string& text, int32_t kind) override {
    switch (state) {
      case 0:
        ReadName(text, kind);
        return;
      case 1:
        ReadEquals(text, 5);
        return;
      case 5:
        if (text != "{") REF_FAIL("\"{\"が抜けている", text);
        state = 6;
        return;
      case 6:
        if (text != "}") REF_FAIL("\"}\"が抜けている", text);
        state = 11;
        return;
      default:
        ReadSemicolon(text);
        // A struct without members still gets its directory, and one that already exists is not
        // added again.
        if (!mng.FindRecord(name, ZEV_DBREC_DIRECTORY, false)) mng.AddRecord(new ZEVDBRecordDirectory(name));
        state = kDone;
    }
  }
};

// Adds defines but no record. A member without "=" takes the value after the one before it: "A, B
// = 4 | 1, C" gives 0, 5 and 6.
class AnaEnum : public Ana {
 public:
  using Ana::Ana;
  bool WantsValue() const override { return state == 8; }
  void Feed(const std::string& text, int32_t kind) override {
    switch (state) {
      case 0:
        ReadName(text, kind);
        return;
      case 1:
        ReadEquals(text, 5);
        return;
      case 5:
        if (text != "{") REF_FAIL("\"{\"が抜けている", text);
        state = 6;
        return;
      case 6:
        if (kind != ZEV_TOKEN_WORD) REF_FAIL("不正な名前を検出", text);
        member = text;
        state = 7;
        return;
      case 7:
        if (text == "=") {
          // Cleared because the parts that follow are combined with OR into it.
          nextValue = 0;
          state = 8;
          return;
        }
        if (text != "," && text != "}") REF_FAIL("\"=\" または \",\" または \"}\" が抜けている", text);
        DefineMember();
        state = text == "," ? 10 : 11;
        return;
      case 8:
        ReadNumberPart(text, kind, nextValue);
        return;
      case 9:
        if (ReadBar(text, 8)) return;
        if (text != "," && text != "}") REF_FAIL("\",\" または \"}\" または \"|\" が抜けている", text);
        DefineMember();
        state = text == "," ? 10 : 11;
        return;
      case 10:
        if (kind == ZEV_TOKEN_WORD) {
          member = text;
          state = 7;
        } else if (text == "}") {
          state = 11;
        } else {
          REF_FAIL("不正な名前 または \"}\" が抜けている", text);
        }
        return;
      default:
        ReadSemicolon(text);
        state = kDone;
    }
  }

 private:
  void DefineMember() {
    // Takes effect at once, so members read before an error in the statement stay defined. The
    // counter is unsigned and wraps to 0 after 0xFFFFFFFF.
    mng.AddDefine(name + "." + member, static_cast<int32_t>(nextValue), false);
    ++nextValue;
  }
  std::string member;
  uint32_t nextValue = 0;
};

class AnaDefine : public Ana {
 public:
  using Ana::Ana;
  bool WantsValue() const override { return state == 5; }
  void Feed(const std::string& text, int32_t kind) override {
    switch (state) {
      case 0:
        if (kind != ZEV_TOKEN_WORD) REF_FAIL("不正な名前を検出", text);
        // Kept apart from name, which stays the bare prefix: the value is defined once under the
        // prefix and once under its own name alone.
        defineName = text;
        state = 1;
        return;
      case 1:
        ReadEquals(text, 5);
        return;
      case 5:
        ReadNumberPart(text, kind, value);
        return;
      default:
        if (ReadBar(text, 5)) return;
        if (text != ";") REF_FAIL("\";\" または \"|\" が抜けている", text);
        mng.AddDefine(name + "." + defineName, static_cast<int32_t>(value), false);
        mng.AddDefine(defineName, static_cast<int32_t>(value), true);
        state = kDone;
    }
  }

 private:
  std::string defineName;
  uint32_t value = 0;
};

// The parse of a whole tree of files: the nesting depth and the path stack.
struct Session {
  ZEVDBMng& mng;
  // Filled while an exception passes up through the files, so the innermost place comes first.
  std::vector<ZEVDBParsePlace>& chain;
  uint32_t depth = 0;
  // The files being read, outermost first; the last one is where an include looks beside itself.
  std::vector<std::string> paths;
};

// Declared ahead because AnaInclude and Parse call each other.
void Parse(Session& session, const std::string& file, const std::string& prefix);

class AnaInclude : public Ana {
 public:
  AnaInclude(Session& session_, std::string prefix) : Ana(session_.mng, std::move(prefix)), session(session_) {}
  void Feed(const std::string& text, int32_t kind) override {
    switch (state) {
      case 0:
        ReadName(text, kind);
        return;
      case 1:
        ReadEquals(text, 5);
        return;
      case 5:
        file = ReadWordValue(text, kind);
        return;
      default:
        ReadSemicolon(text);
        // The whole file is read while its ";" is handled, so its defines are there for the
        // statements that follow. Its records go below the name given in the include.
        Parse(session, file, name);
        state = kDone;
    }
  }

 private:
  Session& session;
  std::string file;
};

std::unique_ptr<Ana> MakeAnalyser(Session& session, int32_t keyword, const std::string& prefix) {
  switch (keyword) {
    case 0:
      return std::make_unique<AnaNumber>(session.mng, prefix);
    case 1:
      return std::make_unique<AnaString>(session.mng, prefix);
    case 2:
      return std::make_unique<AnaNumberArray>(session.mng, prefix);
    case 3:
      return std::make_unique<AnaStringArray>(session.mng, prefix);
    case 4:
      return std::make_unique<AnaStruct>(session.mng, prefix);
    case 5:
      return std::make_unique<AnaEnum>(session.mng, prefix);
    case 6:
      return std::make_unique<AnaDefine>(session.mng, prefix);
    // Only INCLUDE, index 7, gets here, as ParseLine deals with the comment marks itself.
    default:
      return std::make_unique<AnaInclude>(session, prefix);
  }
}

struct FileState {
  std::string prefix;
  std::vector<std::unique_ptr<Ana>> analysers;
  // Comments nest and run over lines. Parse does not look at this count at the end of a file, a
  // difference from the engine that CheckParsed allows for.
  uint32_t commentDepth = 0;
};

void FeedAnalyser(Session& session, FileState& parse, std::string text, int32_t kind) {
  Ana& analyser = *parse.analysers.back();
  if (analyser.WantsValue()) {
    // The name is tried as written, then below the prefix of the file, not that of an enclosing
    // struct. The value goes on as decimal text, so -5 is fed as the number "-5".
    int32_t value = 0;
    if (session.mng.GetDefine(text, value) ||
        (!parse.prefix.empty() && session.mng.GetDefine(parse.prefix + "." + text, value))) {
      text = std::to_string(value);
      kind = ZEV_TOKEN_NUMBER;
    }
  }
  analyser.Feed(text, kind);
  // This destroys the analyser, so it has to be the last use of it.
  if (analyser.state == kDone) parse.analysers.pop_back();
}

// Each line is cut into tokens on its own, so a quoted text cannot run over a line end, while
// statements and comments carry on through parse. The whole line is classified first: a byte of no
// class throws even inside a comment.
void ParseLine(Session& session, FileState& parse, const std::string& line) {
  Tokens parser(line);
  parser.ApplyStatementPasses();
  for (const Token& token : parser.tokens) {
    // A "#" drops the rest of the line. This comes before the comment marks, so a COMMENT_END
    // behind it is not seen.
    if (token.kind == ZEV_TOKEN_END || (!token.text.empty() && token.text[0] == '#')) return;
    const int32_t keyword = KeywordIndex(token.text);
    if (keyword == 8) {
      ++parse.commentDepth;
    } else if (keyword == 9) {
      if (parse.commentDepth == 0) ZEV_THROW(kExcSyntax, "不正なコメントの記述");
      --parse.commentDepth;
    } else if (parse.commentDepth > 0) {
      continue;
    } else if (keyword >= 0) {
      // Inside an open statement a keyword is allowed only where its analyser accepts one, which
      // is the body of a struct.
      if (!parse.analysers.empty() && !parse.analysers.back()->AcceptsKeyword())
        REF_FAIL("予約済みの名前を定義", token.text);
      // A nested statement continues the name around it: with the file prefix "data", hp inside
      // the struct unit becomes "data.unit.hp".
      const std::string& prefix = parse.analysers.empty() ? parse.prefix : parse.analysers.back()->name;
      parse.analysers.push_back(MakeAnalyser(session, keyword, prefix));
    } else {
      if (parse.analysers.empty()) REF_FAIL("不正なキーワードを検出", token.text);
      FeedAnalyser(session, parse, token.text, token.kind);
    }
  }
}

// The lines of the file, each with its line feed, the last one without.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::FILE* f = plat::Open(path, "rb");
  if (!f) return false;
  std::string bytes;
  char buffer[65536];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, got);
  std::fclose(f);
  // "a\nb" gives "a\n" and "b". A line feed at the end adds no empty line, and an empty file gives
  // no lines but still counts as opened.
  for (size_t begin = 0; begin < bytes.size();) {
    const size_t lf = bytes.find('\n', begin);
    const size_t end = lf == std::string::npos ? bytes.size() : lf + 1;
    lines.push_back(bytes.substr(begin, end - begin));
    begin = end;
  }
  return true;
}

void Parse(Session& session, const std::string& file, const std::string& prefix) {
  ++session.depth;
  const size_t pathCount = session.paths.size();
  // Puts depth and paths back on a normal return and on a throw alike. It is set up before the
  // depth check so that a refused file is counted off too.
  struct Restore {
    Session& s;
    size_t count;
    ~Restore() {
      --s.depth;
      s.paths.resize(count);
    }
  } restore{session, pathCount};
  // The outermost file has depth 1, so 127 levels are allowed. A file that includes itself ends
  // here.
  if (session.depth >= 128) ZEV_THROW(kExcSyntax, "データベースのネストが限界(fname=%s)", file.c_str());
  // The first of these that opens is used: beside the including file, the name as given, then
  // below RootDirectory.
  std::vector<std::string> candidates;
  if (!session.paths.empty()) {
    ZEVPath beside(session.paths.back());
    beside.AddToDir(file);
    candidates.push_back(beside.path);
  }
  candidates.push_back(file);
  ZEVPath root(RootDirectory);
  root.Add(file);
  candidates.push_back(root.path);
  std::vector<std::string> lines;
  std::string resolved;
  for (const std::string& path : candidates) {
    if (ReadLines(path, lines)) {
      resolved = path;
      break;
    }
  }
  // Thrown outside the try, so a file that cannot be opened leaves no entry of its own in the
  // chain; the file including it adds one.
  if (resolved.empty()) ZEV_THROW(kExcFileFailed, "データベースのファイルオープンエラー(fname=%s)", file.c_str());
  session.paths.push_back(resolved);
  FileState parse;
  parse.prefix = prefix;
  int32_t line = 0;
  try {
    for (const std::string& text : lines) {
      ++line;
      ParseLine(session, parse, text);
    }
  } catch (const ZEVException&) {
    // Records the name as the caller gave it, not the path it was found at, with the line counted
    // from 1.
    session.chain.push_back({file, line});
    throw;
  }
  // A statement is still open after the last line. The try has ended, so the place is added here
  // by hand.
  if (!parse.analysers.empty()) {
    session.chain.push_back({file, line});
    ZEV_THROW(kExcSyntax, "データベースの解析中に不正なEOFを検出(path=%s)", resolved.c_str());
  }
}

// Needed because a joined word can hold other symbols: in "a_-b" the run "_-" begins with "_" and
// is joined into one word.
bool IsNamePart(const std::string& word) {
  return std::all_of(word.begin(), word.end(),
                     [](char c) { return c == '_' || IsLetterOrDigit(static_cast<unsigned char>(c)); });
}

}  // namespace

// Nothing is taken back when this throws: records and defines added before the error stay in mng.
void ParseFile(ZEVDBMng& mng, const std::string& file, const std::string& prefix, std::vector<ZEVDBParsePlace>& chain) {
  chain.clear();
  Session session{mng, chain, 0, {}};
  Parse(session, file, prefix);
}

NameReading ReadName(std::string_view name) {
  // The verdict starts as a refusal, so the early returns below only leave; the parts read up to
  // there stay in the result.
  NameReading reading{ZEVDBNameScan::kBadPart, {}, 0};
  std::unique_ptr<Tokens> parser;
  try {
    parser = std::make_unique<Tokens>(name);
  } catch (const ZEVException&) {
    // The first byte of no class, as the tokenizer met it.
    for (size_t i = 0; i < name.size() && name[i] != '\0'; ++i) {
      const unsigned char c = static_cast<unsigned char>(name[i]);
      // Repeats the tokenizer's rules: a cut-off lead byte is itself the bad one, otherwise both
      // bytes are stepped over.
      if (plat::IsLead932(c)) {
        if (i + 1 >= name.size() || name[i + 1] == '\0') {
          reading.badChar = c;
          break;
        }
        ++i;
      } else if (!IsLetterOrDigit(c) && c != ' ' && c != '\t' && c != '\r' && c != '\n' && !IsAsciiPunct(c)) {
        reading.badChar = c;
        break;
      }
    }
    reading.verdict = ZEVDBNameScan::kBadChar;
    return reading;
  }
  parser->ApplyNamePasses();
  const std::vector<Token>& tokens = parser->tokens;
  // Words stand at even places and dots between them. "unit.hp" gives two parts and kWhole; "a."
  // keeps the part "a" but is refused at the END token. An empty name is refused at once.
  for (size_t i = 0;; i += 2) {
    const Token& word = tokens[i];
    if (word.kind != ZEV_TOKEN_WORD || !IsNamePart(word.text)) return reading;
    reading.parts.push_back(word.text);
    // A word is never the last token, since END follows, so i + 1 exists.
    if (tokens[i + 1].kind == ZEV_TOKEN_END) {
      reading.verdict = ZEVDBNameScan::kWhole;
      return reading;
    }
    if (tokens[i + 1].text != ".") return reading;
  }
}

}  // namespace dbref
