#pragma once
// What the values of the list popups mean for the hero, party and area
// lists: the sort orders (stable: equal keys keep the list's order) and the
// texts of the extra column. A value that selects nothing leaves the list
// or the text as it is.
#include <cstdint>
#include <string>
#include <vector>

class ListPopup;
class Rule;
struct AreaRec;
struct HeroData;
struct PartyData;

// Keys 0 to 12, or 0x10000 + k for the hero's own value of skill k.
void SortHeroList(const ListPopup& popup, std::vector<HeroData*>& heroes);
// Keys 0 to 7; the alignment sorts toward the local god's side.
void SortAreaList(const ListPopup& popup, std::vector<AreaRec*>& areas, int32_t localGod);

// Modes 0 to 5.
void HeroSubListText(Rule& rule, const ListPopup& popup, std::string& out, const HeroData& hero);
// Modes 0 to 3.
void PartySubListText(Rule& rule, const ListPopup& popup, std::string& out, const PartyData& party);
// Modes 0 to 3, for the area row at that index.
void AreaSubListText(Rule& rule, const ListPopup& popup, std::string& out, int32_t area);
