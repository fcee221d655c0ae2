#pragma once
// The tip texts about an area: the tip over map chips and area rows, and
// the tips of the area detail window's value fields, which explain how each
// value comes about. Values with a direction are shown as the local god
// sees them. Each does nothing (the tip unchanged) for an area not in play.
#include <cstdint>
#include <string>

class Rule;

void AreaTip(Rule& rule, std::string& tip, int32_t localGod, int32_t area);
void AreaAlignTip(Rule& rule, std::string& tip, int32_t localGod, int32_t area);
void AreaScaleTip(Rule& rule, std::string& tip, int32_t area);
void AreaSecureTip(Rule& rule, std::string& tip, int32_t area);
void AreaReliTip(Rule& rule, std::string& tip, int32_t area);
void AreaPowerTip(Rule& rule, std::string& tip, int32_t localGod, int32_t area);

// A signed value as the god sees it: itself for a god of positive Align,
// negated for a negative one, 0 for a neutral god.
int32_t SeenFrom(Rule& rule, int32_t god, int32_t value);
// The side of the god's Align.
int32_t GodSide(Rule& rule, int32_t god);

// The power line ("\n", facility, area, signed argument) of facility kind
// `facility` in the area when that kind counts: in play, present with a
// side or a neutral alignment other than 0, and holding the Power command.
// The argument is negated unless the facility stands on `ownSide` (`own`).
bool FacilityPowerLine(Rule& rule, int32_t area, int32_t facility, int32_t ownSide, std::string& line, bool& own);
