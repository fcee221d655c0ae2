#pragma once
// Reads a record name as AddRecord does, in one pass over its bytes: the
// parts it registers and where it refuses the name. The pass gives what the
// name's tokenizer passes give (character runs with double-byte pairs, the
// join around '_', the join of adjacent words and numbers into words): a
// part must be one word of letters, digits and '_' only, and parts are
// joined by single '.'.
#include <cstdint>
#include <string_view>
#include <vector>

class ZEVDBNameScan {
 public:
  enum Verdict {
    kWhole,    // every part is good; the last one names the record itself
    kBadPart,  // the parts read are directories on the way to the fault
    kBadChar,  // a byte of no character class (BadChar()); nothing is taken
  };

  // Reads the name up to its first NUL.
  Verdict Scan(std::string_view name);
  // Whether a piece of a record name (a statement's name, a file's prefix)
  // can be walked by its parts: they are whole (Scan reads them), and it
  // cannot join the text beside it across the '.' that AddRecord would read
  // around it: it begins with a letter and ends with a letter or digit.
  bool IsPlainPiece(std::string_view piece);
  // The parts read, as views into the scanned name.
  const std::vector<std::string_view>& Parts() const { return parts; }
  unsigned char BadChar() const { return badChar; }

 private:
  // A token of the passes: a range of the name.
  struct Token {
    uint32_t begin;
    uint32_t end;
    uint8_t kind;    // kWord, kNumber, kSymbol, kOther, kEnd
    bool nameChars;  // only letters, digits and '_'
  };

  bool ScanPlain(std::string_view name);
  void Run(uint8_t charClass, uint32_t begin, uint32_t end);
  void JoinWords(const Token& token);
  void Walk(const Token& token);

  std::string_view text;
  std::vector<std::string_view> parts;
  unsigned char badChar = 0;
  // The join around '_': the last token it made (still open to a '_' run
  // after it) and a '_' run waiting for the run after it.
  Token held{};
  bool holding = false;
  Token underscore{};
  bool underscoreJoined = false;
  bool underscoreOpen = false;
  // The join of words: the last token, still open to a word or number.
  Token last{};
  bool hasLast = false;
  // The walk over the parts.
  bool expectPart = true;
  bool decided = false;
  Verdict verdict = kBadPart;
};
