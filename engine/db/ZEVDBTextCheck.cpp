#include "engine/db/ZEVDBTextCheck.h"

#include <cstdint>

#include "engine/db/ZEVDBKeywords.h"
#include "engine/db/ZEVDBRecord.h"
#include "engine/db/ZEVParser.h"
#include "platform/common/Text.h"

namespace {

// Single bytes a quoted text may hold: printable ASCII but the double quote,
// and the tab. Lead bytes take a trail byte of the code page's range.
bool SingleByteReadsBack(unsigned char c) { return c == '\t' || (c >= 0x20 && c < 0x7F && c != '"'); }
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

}  // namespace

bool ZEVDBTextReadsBack(const std::string& text) {
  if (!text.empty() && text[0] == '#') return false;
  if (ZEVDBKeywordIndex(text) >= 0) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (plat::IsLead932(c)) {
      if (i + 1 >= text.size() || !IsTrailByte(static_cast<unsigned char>(text[i + 1]))) return false;
      ++i;
    } else if (!SingleByteReadsBack(c)) {
      return false;
    }
  }
  return true;
}

bool ZEVDBNameReadsBack(const std::string& shortName, uint32_t kind) {
  if (ZEVDBKeywordIndex(shortName) >= 0) return false;
  if (kind != ZEV_DBREC_DIRECTORY && shortName == "const") return false;
  // Record names are joined without the statement reader's symbol split, so
  // some (a leading "__", "__" after a digit) come apart there: the name
  // must come out of the reader's passes as the one word it is. Blanks
  // stand around it in the written line, so alone it joins the same way.
  ZEVParser parser(shortName);
  parser.ApplyStatementPasses();
  const std::vector<ZEVToken>& tokens = parser.Tokens();
  return tokens.size() == 2 && tokens[0].kind == ZEV_TOKEN_WORD && tokens[0].text == shortName;
}
