#pragma once
// The resource texts the main screen and its windows compose from, and the
// checks that keep indexes from data, saves and the peer inside their
// tables: a text number outside the text table reads as empty, a row index
// outside its table names no row.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/StrFormat.h"

class ZEVDBRecordNumberArray;

// Texts the screens use in several places.
constexpr int32_t kTextSideNames = 22;   // 22 neutral, 23 side 1, 24 side 2
constexpr int32_t kTextGenders = 25;     // 25 male, 26 female
constexpr int32_t kTextQuestKinds = 37;  // service, mission, adventure
constexpr int32_t kTextItemTypes = 40;
constexpr int32_t kTextNone = 43;
constexpr int32_t kTextNoParty = 45;
constexpr int32_t kTextSeparator = 287;
constexpr int32_t kTextSkillKinds = 387;

const std::string& ScreenText(int64_t no);

// A resource text used as a format, with typed arguments.
template <class... A>
std::string FormatText(int64_t no, const A&... args) {
  return StrFormat(ScreenText(no).c_str(), args...);
}

// Text first + value when the value picks one of the count texts there,
// else text 43 ("none"): gender, quest kind, treasure type, skill kind.
const std::string& ChoiceText(int32_t first, int64_t value, int32_t count);
// The side name of an alignment (texts 22 to 24).
const std::string& SideName(int32_t align);
const std::string& QuestKindName(int64_t kind);

// The Name of table row `index`, or text 43 when the index lies outside the
// table (rows not in play keep their names).
template <class Table>
const std::string& RowName(const Table& table, int64_t index) {
  if (index < 0 || static_cast<uint64_t>(index) >= table.size()) return ScreenText(kTextNone);
  return *table[static_cast<size_t>(index)].Name;
}

// "\n" and the line.
void AddLine(std::string& tip, const std::string& line);
// The line after "\n" unless the tip is empty: n lines with n - 1 breaks.
void AddListLine(std::string& tip, const std::string& line);
// "name：value", the line of a skill and its value.
std::string NameValue(const std::string& name, int32_t value);

// The row's Name when it is in play, else text 43.
template <class Table>
const std::string& NameOrNone(const Table& table, int64_t index) {
  const bool inPlay =
      index >= 0 && static_cast<uint64_t>(index) < table.size() && table[static_cast<size_t>(index)].Color->value != 0;
  return inPlay ? *table[static_cast<size_t>(index)].Name : ScreenText(kTextNone);
}

// Appends the separator line: "\n" and text 287, then "\n" when `lineBreak`.
void AddSeparator(std::string& tip, bool lineBreak = false);

// Effect script reads that never raise: a malformed script logs the row
// it belongs to and reads as if the command were absent.
bool ReadEffectArg(const ZEVDBRecordNumberArray& effect, int32_t command, int32_t& value);
void LogMalformedEffect(const ZEVDBRecordNumberArray& effect);
