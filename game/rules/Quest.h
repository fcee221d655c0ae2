#pragma once
#include <cstdint>

class Rule;
struct PartyData;

// What a party acting alone in an area does when it does not fight the
// area's monster: the quest its leader prefers, then the firing of its
// treasures on a holy area. Each quest draws at most once (its success roll)
// and ends with the same experience for every member, success or not.
class Quest {
 public:
  explicit Quest(Rule& rule) : rule(rule) {}

  // Wins over the first facility of the other side in the area.
  void Service(int32_t area, uint32_t partyId);
  // Pulls the area's alignment toward the party's side.
  void Mission(int32_t area, uint32_t partyId);
  // Takes the treasure lying in the area.
  void Adventure(int32_t area, uint32_t partyId);
  // Fires the party's treasures that apply on this area and uses them up.
  void InvokeItems(int32_t area, uint32_t partyId);

  static int32_t GetServiceChance(const PartyData& party);
  static int32_t GetMissionChance(const PartyData& party);
  static int32_t GetAdventureChance(const PartyData& party);

 private:
  void Succeed(PartyData& party, int32_t& counter);
  void Console(PartyData& party);

  Rule& rule;
};
