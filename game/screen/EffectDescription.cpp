#include "game/screen/EffectDescription.h"

#include <utility>
#include <vector>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "game/rules/EffectScript.h"
#include "game/rules/InPlay.h"
#include "game/rules/Rule.h"
#include "game/screen/ScreenText.h"

namespace {

// What a command's line shows.
enum class Shown {
  Value,         // its argument
  Present,       // nothing: the line says the command is there
  QuestKind,     // the quest kind named by the argument
  MonsterName,   // the monster row named by the argument
  JobName,       // the job row named by the argument
  Jobs,          // one line per job row in play
  Natures,       // one line per nature row in play
  Grounds,       // one line per ground row in play
  MonsterCount,  // one line per (monster in play, count)
  AreaTurns,     // one line per (area in play, turns)
};

struct Line {
  int32_t command;
  int32_t label;
  Shown shown;
};

constexpr Line kLines[] = {
    {1, 351, Shown::Value},         {2, 352, Shown::Value},      {3, 353, Shown::Value},   {6, 356, Shown::Value},
    {7, 357, Shown::MonsterName},   {8, 358, Shown::Present},    {9, 359, Shown::Present}, {10, 360, Shown::QuestKind},
    {11, 361, Shown::JobName},      {4, 354, Shown::Jobs},       {5, 355, Shown::Value},   {16, 362, Shown::Value},
    {17, 363, Shown::Value},        {18, 364, Shown::Value},     {19, 365, Shown::Value},  {20, 366, Shown::Value},
    {21, 367, Shown::Value},        {26, 368, Shown::Value},     {22, 369, Shown::Value},  {23, 370, Shown::Value},
    {24, 371, Shown::Natures},      {25, 372, Shown::Grounds},   {32, 373, Shown::Value},  {33, 374, Shown::Value},
    {34, 375, Shown::Value},        {35, 376, Shown::Value},     {36, 377, Shown::Value},  {37, 378, Shown::Value},
    {38, 379, Shown::MonsterCount}, {39, 380, Shown::AreaTurns},
};

template <class Table>
void AddRowLines(std::string& tip, const Table& table, int32_t label, const std::vector<int32_t>& rows) {
  for (int32_t row : rows)
    if (InPlay(table, row)) AddLine(tip, FormatText(label, RowName(table, row)));
}

template <class Table>
void AddPairLines(std::string& tip, const Table& table, int32_t label,
                  const std::vector<std::pair<int32_t, int32_t>>& pairs) {
  for (const auto& [row, count] : pairs)
    if (InPlay(table, row)) AddLine(tip, FormatText(label, RowName(table, row), count));
}

void Describe(Rule& rule, std::string& tip, EffectScript script, const Line& line) {
  std::vector<int32_t> rows;
  std::vector<std::pair<int32_t, int32_t>> pairs;
  int32_t value = 0;
  switch (line.shown) {
    case Shown::Present:
      if (HasEffectCmd(script, line.command)) AddLine(tip, ScreenText(line.label));
      return;
    case Shown::Jobs:
      CollectEffectArgs(script, rows, line.command);
      return AddRowLines(tip, rule.jobs, line.label, rows);
    case Shown::Natures:
      CollectEffectArgs(script, rows, line.command);
      return AddRowLines(tip, rule.natures, line.label, rows);
    case Shown::Grounds:
      CollectEffectArgs(script, rows, line.command);
      return AddRowLines(tip, rule.grounds, line.label, rows);
    case Shown::MonsterCount:
      CollectEffectArgPairs(script, pairs, line.command);
      return AddPairLines(tip, rule.monsters, line.label, pairs);
    case Shown::AreaTurns:
      CollectEffectArgPairs(script, pairs, line.command);
      return AddPairLines(tip, rule.areas, line.label, pairs);
    default:
      break;
  }
  if (!GetEffectArg(script, value, line.command)) return;
  if (line.shown == Shown::Value) AddLine(tip, FormatText(line.label, value));
  if (line.shown == Shown::QuestKind) AddLine(tip, FormatText(line.label, QuestKindName(value)));
  if (line.shown == Shown::MonsterName) AddLine(tip, FormatText(line.label, RowName(rule.monsters, value)));
  if (line.shown == Shown::JobName) AddLine(tip, FormatText(line.label, RowName(rule.jobs, value)));
}

}  // namespace

void EffectDescription(Rule& rule, std::string& tip, const ZEVDBRecordNumberArray& effect) {
  const EffectScript script(effect.data(), effect.size());
  try {
    for (const Line& line : kLines) Describe(rule, tip, script, line);
  } catch (const ZEVException&) {
    LogMalformedEffect(effect);
  }
}
