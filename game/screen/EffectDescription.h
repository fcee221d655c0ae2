#pragma once
// Turns an effect script into readable lines at the end of a tip: one line
// for each command the game shows, in a fixed order that groups related
// commands, never in the script's own order.
#include <string>

class Rule;
class ZEVDBRecordNumberArray;

// Appends only; no separator before the first line. A malformed script
// stops the description where a command's lookup breaks (the lines before
// stay) and the log names the row.
void EffectDescription(Rule& rule, std::string& tip, const ZEVDBRecordNumberArray& effect);
