#pragma once
// Splits one line of definition text (or one record name) into tokens, then
// joins them with the passes below, which each caller applies in its own order.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ZEVBase.h"
#include "engine/db/ZEVToken.h"

class ZEVParser : public ZEVBase {
 public:
  ZEVParser() = default;
  explicit ZEVParser(std::string_view text);
  ~ZEVParser() override = default;

  // Character class of a single byte that is not a double-byte lead byte
  // (3 for a lead byte); raises -5 for a byte of no class.
  static int32_t GetCharType(unsigned char c);
  // ASCII letters and digits (no locale consulted).
  static bool IsLetterOrDigit(unsigned char c);

  // Appends the tokens of the text (up to its first NUL) and the end token.
  void Tokenize(std::string_view text);

  void SplitSymbols();
  void JoinQuoted();
  void JoinAround(char c);
  void JoinHex();
  void JoinNegative();
  void JoinWords();
  void RemoveType(int32_t kind);

  // The full series the statement reader applies to every line.
  void ApplyStatementPasses();
  // The passes that split a record name into its parts.
  void ApplyNamePasses();

  const std::vector<ZEVToken>& Tokens() const { return tokens; }

 private:
  // Moves token i to the write position w of a compacting pass.
  void Keep(size_t& w, size_t i);

  std::vector<ZEVToken> tokens;
};
