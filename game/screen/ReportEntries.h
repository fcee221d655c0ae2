#pragma once
// The turn's report records turned into the entries the report windows
// show: a title and coloured lines each, from the resource texts and the
// names of the game's tables. Most kinds are shown only for the local god's
// heroes and parties; a record that gives no title is dropped, and the
// kept ones are numbered in order.
#include <cstdint>
#include <vector>

#include "game/screen/ReportEntry.h"

class Rule;

std::vector<ReportEntry> MakeReportEntries(Rule& rule, int32_t localGod);
