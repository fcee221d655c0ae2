#pragma once
// One token of a tokenized line of definition text.
#include <cstdint>
#include <string_view>

// What a token was made from.
enum ZEVTokenKind : int32_t {
  ZEV_TOKEN_NUMBER = 1,   // decimal digits, or a joined hexadecimal/negative number
  ZEV_TOKEN_WORD = 2,     // letters, a joined word, or a quoted text
  ZEV_TOKEN_DBCS = 3,     // double-byte characters
  ZEV_TOKEN_SYMBOL = 4,   // punctuation
  ZEV_TOKEN_END = 5,      // the empty text closing every tokenized text
  ZEV_TOKEN_BLANK = 6,    // spaces and tabs
  ZEV_TOKEN_NEWLINE = 7,  // CR and LF
};

// 24 bytes: the passes move tokens about.
struct ZEVToken {
  std::string_view text;
  int32_t kind;
  int16_t keyword = -1;     // the keyword index of a word equal to one, else -1
  bool afterBlank = false;  // blanks or a line end stand right before it
};
