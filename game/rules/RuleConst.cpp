/*
 * Lists the rule constants' names as text, one for each constant number.
 */
#include "game/rules/RuleConst.h"

// The position in the list is all that ties a name to its number, so a name put in the middle
// shifts every later one. A name too many does not compile; one too few leaves a null pointer in
// the last slot.
const char* const kRuleConstNames[RuleConstCount] = {
    "PowerScaleVar",       "PowerSecureVar",      "PowerAlignVar",     "MonsterScaleDown",     "MonsterSecureDown",
    "BaseScaleUp",         "BaseSecureUp",        "MonsterSecureVar",  "ReliPtScaleVar",       "PartyCost",
    "ChrsMaxNumVar",       "RaceCapLow",          "TieDownMin",        "TieDownMax",           "TieLeaderDeadVar",
    "HeroMakeStatusUpCnt", "HeroMakeCostBaseVar", "HeroMakeCostVar",   "HeroJobChgCost",       "HeroJobChgSkillVar",
    "HeroJobChgCrsmVar",   "HeroJobChgHPVar",     "QuestOKExp",        "QuestNGExp",           "QuestMissionAlignAdd",
    "BattleRound",         "InitiativeEffGrVal",  "SupportEffAreaVar", "InitiativeEffAreaVar", "RobEffAreaVar",
    "ForceTieVar",         "InitiativeTieVar",    "RobTieVar",         "QuestTieVar",          "HealTieVar",
    "ForceSupportVar",     "BattleWinExpVar",     "BattleLoseExpVar",  "BattleDrawExpVar",     "BattleAnniExpVar",
    "ItemMakePer",         "PartyPtVar",          "PartyPtMax",        "PartyPtCost",          "HealAreaEnemy",
    "HealAreaGray",
};
