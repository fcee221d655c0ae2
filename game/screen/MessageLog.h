#pragma once
// The message log of the set-up and game scenes (UI model 21, a list of text
// rows of model 22): numbered lines, of which it keeps the latest 40 in view
// of its end.
#include <cstdint>
#include <string>

class ZEVUIText;

namespace MessageLog {

constexpr uint32_t kModel = 21;
constexpr uint32_t kRowModel = 22;
constexpr uint32_t kKeptLines = 40;

// Appends line `number` (the count of lines added before it) with the text
// as it stands, closes the line kKeptLines before it and scrolls to the
// end. The new line, or null when the log is not open.
ZEVUIText* AddLine(uint32_t number, const std::string& text);

}  // namespace MessageLog
