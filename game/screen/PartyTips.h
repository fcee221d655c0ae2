#pragma once
// The tip texts about a party: the full tip over party rows, the tips of the
// party detail window's fields and lists, and the member list tip that the
// party organisation window also uses for the party it forms. Each writes
// the tip into `tip` and does nothing (the tip unchanged) for a null party.
#include <cstdint>
#include <string>
#include <vector>

class Rule;
struct HeroData;
struct PartyData;

void PartyTip(Rule& rule, std::string& tip, const PartyData* party);
void PartyQuestBonusTip(Rule& rule, std::string& tip, const PartyData* party);
void PartyBattleBonusTip(Rule& rule, std::string& tip, const PartyData* party);
void PartyMoraleHealBonusTip(Rule& rule, std::string& tip, const PartyData* party);
// Also nothing for a party without members or whose leader is gone.
void PartyQuestKindTip(Rule& rule, std::string& tip, const PartyData* party);
void PartyMoraleTip(Rule& rule, std::string& tip, const PartyData* party);
// Also nothing for a party without members or whose leader is gone.
void PartyMemberLimitTip(Rule& rule, std::string& tip, const PartyData* party);
void PartyMemberListTip(Rule& rule, std::string& tip, const PartyData* party);
void MemberListTip(Rule& rule, std::string& tip, const std::vector<uint32_t>& heroIds);
void PartyItemListTip(Rule& rule, std::string& tip, const PartyData* party);
void PartySkillListTip(Rule& rule, std::string& tip, const PartyData* party);
void PartyAppellationListTip(Rule& rule, std::string& tip, const PartyData* party);
void PartyNatureListTip(Rule& rule, std::string& tip, const PartyData* party);

// Text 345: the hero's name, level, race and job.
std::string HeroLine(Rule& rule, const HeroData& hero);
