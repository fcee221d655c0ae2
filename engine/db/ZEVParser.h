#pragma once
// Turns one line of definition text into its tokens, with every joining
// pass of the statement reader applied in the reader's order: the symbol
// split, the quoted join, the joins around '_' and '.', the hexadecimal and
// negative joins, the word join, then blanks and line ends removed.
//
// The tokens view the line: a token that joins texts apart in the line
// (across a quote) is kept in the parser's own store. Both stay valid until
// the next Tokenize. Blanks and line ends, which no pass joins, are no
// tokens: each token notes whether they stood before it, which keeps it
// apart from the token before as a blank token would. Passes that can
// change nothing on a line are skipped.
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "engine/db/ZEVToken.h"

class ZEVParser : public ZEVBase {
 public:
  ZEVParser() = default;
  ~ZEVParser() override = default;

  // Replaces the tokens with those of the line. A byte of no class, or a
  // lead byte without its trail byte, raises -5. An unclosed quote swallows
  // the rest of the line, the end token included, and stays as a symbol.
  void Tokenize(std::string_view line);
  std::span<const ZEVToken> Tokens() const { return {tokens.data(), count}; }

 private:
  bool Split(std::string_view text, bool joinWords);
  // a and b joined: a view of the line when they lie side by side in it,
  // else a text of the store.
  std::string_view Join(std::string_view a, std::string_view b);
  void JoinAround(char c);
  // From token from on: the tokens before it are none of a join.
  void JoinNumbers(size_t from);
  bool TakeHex(size_t& i, ZEVToken& number);
  void JoinWords();
  void KeepJoined(size_t& w, const ZEVToken& number);
  void Keep(size_t& w, size_t i);

  std::string_view line;
  // The tokens are the first count; the vector only grows, so a line costs
  // no allocation once the longest line has been seen.
  std::vector<ZEVToken> tokens;
  size_t count = 0;
  std::deque<std::string> store;
  bool hasUnderscore = false;
  bool hasDot = false;
  static constexpr size_t kNoJoin = SIZE_MAX;
  // The first token a number join may start at, or kNoJoin.
  size_t numberJoinFrom = kNoJoin;
  // A quoted text with a word right before or after it.
  bool quoteTouchesWord = false;
  // A joined number right after a word, which takes it in.
  bool numberAfterWord = false;
};
