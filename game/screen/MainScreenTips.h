#pragma once
// The texts the main screen's widgets show in the tool tip while the
// pointer rests on them: the area chips, the party markers, the command
// bar, the turn, the world's power, both gods' points and the party
// warning. Other widgets leave the tip as it is.
#include <cstdint>
#include <string>

class Rule;

// The widget's ID and user data; warningText is the warning's lines.
void MainScreenTip(Rule& rule, std::string& tip, int32_t localGod, uint32_t id, uint32_t userData,
                   const std::string& warningText);
