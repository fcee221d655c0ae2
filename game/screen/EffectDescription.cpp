/*
 * Walks a fixed table of commands and asks the script for each one, so the table decides both what
 * is shown and in which order. Describe runs once per entry, fetches the command's arguments in
 * the way the entry's Shown kind needs and appends zero or more lines to the tip. A ZEVException
 * from a lookup ends the walk and is logged.
 */
#include "game/screen/EffectDescription.h"

#include <utility>
#include <vector>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBRecordNumberArray.h"
#include "game/rules/EffectCmd.h"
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

// label is a text number: the finished line for Present, a format that takes the value or name for
// the other kinds.
struct Line {
  int32_t command;
  int32_t label;
  Shown shown;
};

// A script that holds kCmdHeal before kCmdPower still shows power first, and a command without an
// entry adds nothing. The kind must suit the command's arguments: one value, a list of rows, or
// pairs.
constexpr Line kLines[] = {
    {kCmdPower, 351, Shown::Value},           {kCmdScale, 352, Shown::Value},
    {kCmdSecure, 353, Shown::Value},          {kCmdAlign, 356, Shown::Value},
    {kCmdMonster, 357, Shown::MonsterName},   {kCmdHeal, 358, Shown::Present},
    {kCmdMoveAgain, 359, Shown::Present},     {kCmdQuest, 360, Shown::QuestKind},
    {kCmdJobChange, 361, Shown::JobName},     {kCmdJob, 354, Shown::Jobs},
    {kCmdGodLevel, 355, Shown::Value},        {kCmdCharisma, 362, Shown::Value},
    {kCmdService, 363, Shown::Value},         {kCmdMission, 364, Shown::Value},
    {kCmdAdventure, 365, Shown::Value},       {kCmdSupport, 366, Shown::Value},
    {kCmdInitiative, 367, Shown::Value},      {kCmdRob, 368, Shown::Value},
    {kCmdMorale, 369, Shown::Value},          {kCmdHealBonus, 370, Shown::Value},
    {kCmdNature, 371, Shown::Natures},        {kCmdGround, 372, Shown::Grounds},
    {kCmdMinAge, 373, Shown::Value},          {kCmdMinBattles, 374, Shown::Value},
    {kCmdMinKills, 375, Shown::Value},        {kCmdMinServices, 376, Shown::Value},
    {kCmdMinMissions, 377, Shown::Value},     {kCmdMinAdventures, 378, Shown::Value},
    {kCmdMinSlain, 379, Shown::MonsterCount}, {kCmdMinAreaTurns, 380, Shown::AreaTurns},
};

// Rows out of play are passed over: for rows 2 and 5 with 5 out of play, one line is added.
template <class Table>
void AddRowLines(std::string& tip, const Table& table, int32_t label, const std::vector<int32_t>& rows) {
  for (int32_t row : rows)
    if (InPlay(table, row)) AddLine(tip, FormatText(label, RowName(table, row)));
}

// The first of each pair is the row and the second its number: (4, 3) puts the name of row 4 and
// then 3 into the format, provided row 4 is in play.
template <class Table>
void AddPairLines(std::string& tip, const Table& table, int32_t label,
                  const std::vector<std::pair<int32_t, int32_t>>& pairs) {
  for (const auto& [row, count] : pairs)
    if (InPlay(table, row)) AddLine(tip, FormatText(label, RowName(table, row), count));
}

void Describe(Rule& rule, std::string& tip, EffectScript script, const Line& line) {
  // Fresh for each table entry, so arguments collected for one command cannot turn up under the
  // next.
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
    // The kinds left over take a single argument, which is fetched once below for all of them.
    default:
      break;
  }
  // A command the script lacks gives no line; otherwise exactly one of the tests below matches.
  if (!GetEffectArg(script, value, line.command)) return;
  if (line.shown == Shown::Value) AddLine(tip, FormatText(line.label, value));
  if (line.shown == Shown::QuestKind) AddLine(tip, FormatText(line.label, QuestKindName(value)));
  if (line.shown == Shown::MonsterName) AddLine(tip, FormatText(line.label, RowName(rule.monsters, value)));
  if (line.shown == Shown::JobName) AddLine(tip, FormatText(line.label, RowName(rule.jobs, value)));
}

}  // namespace

void EffectDescription(Rule& rule, std::string& tip, const ZEVDBRecordNumberArray& effect) {
  const EffectScript script(effect.data(), effect.size());
  // The try surrounds the whole loop, so a failed lookup also skips the later entries instead of
  // reading on in a broken script and logging it again.
  try {
    for (const Line& line : kLines) Describe(rule, tip, script, line);
  } catch (const ZEVException&) {
    LogMalformedEffect(effect);
  }
}
