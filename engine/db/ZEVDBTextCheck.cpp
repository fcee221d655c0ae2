#include "engine/db/ZEVDBTextCheck.h"

#include "engine/db/ZEVDBKeywords.h"
#include "engine/db/ZEVDBRecord.h"
#include "engine/db/ZEVParser.h"
#include "platform/common/Text.h"

namespace {

// Single bytes a quoted text may hold: the ones the tokenizer classifies
// (letters, digits, blanks, CR, punctuation) but the double quote, and the
// line feed, which ends the line.
bool SingleByteReadsBack(unsigned char c) { return c == '\t' || c == '\r' || (c >= 0x20 && c < 0x7F && c != '"'); }

}  // namespace

bool ZEVDBTextReadsBack(std::string_view text) {
  if (text.starts_with('#') || ZEVDBKeywordIndex(text) >= 0) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (plat::IsLead932(c)) {
      // The lead byte takes the next byte with it, a quote included; the
      // closing quote must not be that byte.
      if (i + 1 >= text.size() || text[i + 1] == '\n' || text[i + 1] == '\0') return false;
      ++i;
    } else if (!SingleByteReadsBack(c)) {
      return false;
    }
  }
  return true;
}

bool ZEVDBNameReadsBack(std::string_view name, uint32_t kind) {
  if (ZEVDBKeywordIndex(name) >= 0) return false;
  if (kind != ZEV_DBREC_DIRECTORY && name == "const") return false;
  // Record names are joined without the statement reader's symbol split, so
  // some (a leading "__", "__" after a digit) come apart there: the name
  // must come out of the reader's passes as the one word it is. Blanks
  // stand around it in the written line, so alone it joins the same way.
  // (A registered name holds letters, digits, '_' and '.' only.)
  ZEVParser parser;
  parser.Tokenize(name);
  const std::span<const ZEVToken> tokens = parser.Tokens();
  return tokens.size() == 2 && tokens[0].kind == ZEV_TOKEN_WORD && tokens[0].text == name;
}
