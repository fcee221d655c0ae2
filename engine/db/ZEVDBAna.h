#pragma once
// Analyser of one open statement of the definition language: a state machine
// fed by the file parser of ZEVDBMng, a token at a time or a run of them.
//
// A statement keeps only its own name: its full name is the file's prefix,
// the names of the statements it is nested in and its own, joined by '.',
// and is built only where a record cannot be registered by its parts (see
// ZEVDBMng::RegisterParsed).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVException.h"
#include "engine/db/ZEVToken.h"

class ZEVDBMng;
class ZEVDBRecord;

// Raises the -5 fault of a statement with the offending token's text.
#define ZEV_ANA_FAIL(message, text) ZEV_THROW(kExcSyntax, message "(word=%s)", std::string(text).c_str())

class ZEVDBAna : public ZEVBase {
 public:
  static constexpr uint32_t kDone = 12;

  // The statement opens in the file read under the prefix, inside the
  // enclosing statement (null at the top of the file).
  ZEVDBAna(ZEVDBMng& mng, const std::string& filePrefix, ZEVDBAna* enclosing);
  ~ZEVDBAna() override = default;
  ZEVDBAna(const ZEVDBAna&) = delete;
  ZEVDBAna& operator=(const ZEVDBAna&) = delete;

  // Takes one token and moves the state machine on (to kDone at the end).
  virtual void Feed(std::string_view text, int32_t kind) = 0;
  // Takes the tokens of the run from its first on, as Feed one at a time,
  // while they are the statement's own: up to its end, to a keyword, the
  // end token or a text from '#', or to any token once a define is known
  // (a number position then looks it up). Returns how many it took, the
  // first at least. One call for a run spares a call for every token.
  virtual size_t FeedRun(std::span<const ZEVToken> tokens) = 0;
  // May a keyword open a nested statement now?
  virtual bool AcceptsKeyword() const { return false; }
  // Is a number due now, so that a define name is replaced by its value?
  virtual bool WantsValue() const { return false; }
  // Back to the state of a new statement in the same place, so the parser
  // can use the analyser again.
  virtual void Reset();

  // The full name: the file's prefix, then each enclosing statement's name
  // and this one's, each after a '.' unless the name so far is empty.
  std::string Name() const;

  // A number token's value as the 32-bit C library's strtoul (base 0) gives
  // it: saturated at 0xFFFFFFFF, a leading '-' negating.
  static uint32_t ToNumber(std::string_view text);

  uint32_t state = 0;
  uint32_t flags = 0;
  // The statement's own name, once read.
  std::string word;
  bool named = false;
  const std::string& filePrefix;
  ZEVDBAna* const enclosing;
  // Kept by the manager while it registers by parts: whether the name
  // reads as whole parts on its own (-1 not known yet) and, for a STRUCT,
  // its directory once registered.
  int8_t plainName = -1;
  ZEVDBRecord* directory = nullptr;

 protected:
  // State 0 of the value statements: "const" sets the flag, a word names it.
  void ReadNameOrConst(std::string_view text, int32_t kind);
  // State 0 of the statements without const.
  void ReadName(std::string_view text, int32_t kind);
  // '=' moves to the next state.
  void ReadEquals(std::string_view text, uint32_t next);
  // A number token ORed into the value; moves to state 9.
  void ReadNumberPart(std::string_view text, int32_t kind, uint32_t& value);
  // '|' goes back to the state of the next number part; false otherwise.
  bool ReadBar(std::string_view text, uint32_t partState);
  // A word token as the value; moves to state 9 and returns it.
  std::string_view ReadWordValue(std::string_view text, int32_t kind);
  // The ';' that ends a statement.
  void ReadSemicolon(std::string_view text) const;
  // States 0 to 5 of the array statements: name '[' [size] ']' '=' '{'.
  void ReadArrayHead(std::string_view text, int32_t kind, uint32_t& declaredSize);
  // The room to keep for the elements of an array that declares its size;
  // a size the text may not keep is taken for no more than a start.
  static size_t RoomFor(uint32_t declaredSize) { return declaredSize < 4096 ? declaredSize : 4096; }
  // State 11 of the array statements: ';' with the size check.
  void ReadArrayEnd(std::string_view text, uint32_t declaredSize, size_t count) const;
  // FeedRun of an analyser, its own Feed made part of the loop.
  template <class Self>
  [[gnu::flatten]] static size_t FeedEach(Self& self, std::span<const ZEVToken> tokens) {
    size_t taken = 0;
    do self.Self::Feed(tokens[taken].text, tokens[taken].kind);
    while (self.state != kDone && ++taken < tokens.size() && OwnToken(tokens[taken]) && self.mng.Defines().empty());
    return self.state == kDone ? taken + 1 : taken;
  }
  // A token the parser feeds to the statement open, outside comments.
  static bool OwnToken(const ZEVToken& token) {
    return token.keyword < 0 && token.kind != ZEV_TOKEN_END && !token.text.starts_with('#');
  }
  // Registers the statement's record (made with the statement's own name).
  void Register(ZEVDBRecord* record);
  // Registers the directory a STRUCT ends with, unless its members made it.
  void EnsureDirectory();

  ZEVDBMng& mng;
};
