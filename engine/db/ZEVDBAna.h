#pragma once
// Analyser of one open statement of the definition language: a state machine
// fed one token at a time by the file parser of ZEVDBMng.
#include <cstdint>
#include <string>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVException.h"

class ZEVDBMng;

// Raises the -5 fault of a statement with the offending token's text.
#define ZEV_ANA_FAIL(message, text) ZEV_THROW(kExcSyntax, message "(word=%s)", (text).c_str())

class ZEVDBAna : public ZEVBase {
 public:
  static constexpr uint32_t kDone = 12;

  ZEVDBAna(ZEVDBMng& mng, std::string prefix);
  ~ZEVDBAna() override = default;

  // Takes one token and moves the state machine on (to kDone at the end).
  virtual void Feed(const std::string& text, int32_t kind) = 0;
  // May a keyword open a nested statement now?
  virtual bool AcceptsKeyword() const { return false; }
  // Is a number due now, so that a define name is replaced by its value?
  virtual bool WantsValue() const { return false; }

  // Appends ".word" to the name (no '.' while the name is empty).
  void AppendName(const std::string& word);

  // A number token's value as the 32-bit C library's strtoul (base 0) gives
  // it: saturated at 0xFFFFFFFF, a leading '-' negating.
  static uint32_t ToNumber(const std::string& text);

  uint32_t state = 0;
  std::string name;
  uint32_t flags = 0;

 protected:
  // State 0 of the value statements: "const" sets the flag, a word names it.
  void ReadNameOrConst(const std::string& text, int32_t kind);
  // State 0 of the statements without const.
  void ReadName(const std::string& text, int32_t kind);
  // '=' moves to the next state.
  void ReadEquals(const std::string& text, uint32_t next);
  // A number token ORed into the value; moves to state 9.
  void ReadNumberPart(const std::string& text, int32_t kind, uint32_t& value);
  // '|' goes back to the state of the next number part; false otherwise.
  bool ReadBar(const std::string& text, uint32_t partState);
  // A word token as the value; moves to state 9 and returns it.
  const std::string& ReadWordValue(const std::string& text, int32_t kind);
  // The ';' that ends a statement.
  void ReadSemicolon(const std::string& text) const;
  // States 0 to 5 of the array statements: name '[' [size] ']' '=' '{'.
  void ReadArrayHead(const std::string& text, int32_t kind, uint32_t& declaredSize);
  // State 11 of the array statements: ';' with the size check.
  void ReadArrayEnd(const std::string& text, uint32_t declaredSize, size_t count) const;

  ZEVDBMng& mng;
};
