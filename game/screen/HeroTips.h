#pragma once
// The tip texts about a hero: the full tip over hero rows, the bonus tips of
// the hero detail window's fields and its two list tips. Each writes the
// tip into `tip` and does nothing (the tip unchanged) for a null hero.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/BonusKind.h"

class Rule;
struct HeroData;

void HeroTip(Rule& rule, std::string& tip, const HeroData* hero);
void HeroQuestBonusTip(Rule& rule, std::string& tip, const HeroData* hero);
void HeroBattleBonusTip(Rule& rule, std::string& tip, const HeroData* hero);
void HeroMoraleHealBonusTip(Rule& rule, std::string& tip, const HeroData* hero);
void HeroNatureListTip(Rule& rule, std::string& tip, const HeroData* hero);
void HeroSkillListTip(Rule& rule, std::string& tip, const HeroData* hero);

// The three bonus tips of heroes and parties: a head with the bonuses, then
// one line per nature (in the order given, rows in play only) that gives
// any of the kind's effect commands.
enum class BonusTipKind { Quest, Battle, MoraleHeal };
void BonusTip(Rule& rule, std::string& tip, BonusTipKind kind, const Bonuses& bonus,
              const std::vector<uint32_t>& natures);
