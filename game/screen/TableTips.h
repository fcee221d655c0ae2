#pragma once
// The tip texts about one row of a master table: a monster, treasure,
// facility, miracle, race, job, ground, skill, nature or appellation kind.
// Each takes the row's index and does nothing (the tip unchanged) when that
// row is not in play; five end with the row's effect description.
#include <cstdint>
#include <string>

class Rule;

// Hit points 0 show the monster's MaxHP.
void MonsterTip(Rule& rule, std::string& tip, int32_t monster, int32_t hitPoints);
void ItemTip(Rule& rule, std::string& tip, int32_t item);
void FacilityTip(Rule& rule, std::string& tip, int32_t facility);
void MiracleTip(Rule& rule, std::string& tip, int32_t miracle);
void RaceTip(Rule& rule, std::string& tip, int32_t race);
void JobTip(Rule& rule, std::string& tip, int32_t job);
void GroundTip(Rule& rule, std::string& tip, int32_t ground);
void SkillTip(Rule& rule, std::string& tip, int32_t skill);
void NatureTip(Rule& rule, std::string& tip, int32_t nature);
// Also nothing when the appellation's nature is not in play.
void AppellationTip(Rule& rule, std::string& tip, int32_t appellation);
