/*
 * Loads numbered texts into a vector, where text n sits at index n - 1, and checks each one's
 * format conversions before it is stored. Captions are appended afterwards, so their numbers
 * depend on the order of the AddCaption calls, and Write has to come after the last of them.
 */
#include "TextTable.h"

#include "Tsv.h"

std::string TextTable::Conversions(const std::string& text, std::string& error) {
  std::string letters;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    // Skips flags, then a width: "%-5d of %s" yields "ds". Precision, length letters and "%%" end
    // in the error.
    size_t j = i + 1;
    while (j < text.size() && std::string("-+ #0").find(text[j]) != std::string::npos) ++j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j >= text.size() || std::string("dsxX").find(text[j]) == std::string::npos) {
      error = "a '%' that starts no %d, %s, %x or %X (write a literal percent sign full-width)";
      return letters;
    }
    letters += text[j];
    i = j;
  }
  return letters;
}

TextTable::TextTable(const std::filesystem::path& path) {
  Tsv file(path.string());
  for (auto& row : file.Get().rows) {
    if (row.cells.size() < 2 || row.cells.size() > 3) file.Fail(row.line, "want: number, conversions, text");
    long n = Tsv::Number(file, row, 0);
    if (n < 1 || n > 4096) file.Fail(row.line, "text number out of 1..4096");
    if (static_cast<long>(texts_.size()) < n) texts_.resize(n);
    std::string text = row.cells.size() == 3 ? row.cells[2] : "";
    if (text == "\"\"") text.clear();
    if (!texts_[n - 1].empty()) file.Fail(row.line, "text given twice");
    std::string error;
    std::string got = Conversions(text, error);
    if (!error.empty()) file.Fail(row.line, error);
    std::string want = row.cells[1] == "-" ? "" : row.cells[1];
    if (got != want) file.Fail(row.line, "conversions are '" + got + "', the text's users pass '" + want + "'");
    std::string why = ZdbText::CheckText(text);
    if (!why.empty()) file.Fail(row.line, "text " + why);
    texts_[n - 1] = text;
  }
}

void TextTable::Write(ZdbText& out) const { out.StringArray("Text", texts_); }

long TextTable::AddCaption(const std::string& text) {
  // The next number is worked out before the text is appended. Only earlier captions are compared,
  // so one equal to a numbered text still gets its own number.
  auto [it, added] = captions_.emplace(text, Count() + 1);
  if (added) texts_.push_back(text);
  return it->second;
}
