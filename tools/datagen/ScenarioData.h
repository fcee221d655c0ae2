#pragma once
#include <string>

#include "MasterData.h"
#include "Tsv.h"
#include "ZdbText.h"
#include "game/rules/RuleLimits.h"

// One scenario: world values, gods, areas, facilities, heroes and parties
// from a sectioned source, completed against the master data (hero and
// party alignments from their god, full-length arrays) and written as the
// single SCENARIO directory a scenario file may hold.
class ScenarioData {
 public:
  ScenarioData(const std::string& path, const MasterData& master);
  void Write(ZdbText& out) const;

 private:
  void WriteWorld(ZdbText& out) const;
  void WriteGods(ZdbText& out) const;
  void WriteAreas(ZdbText& out) const;
  void WriteHeroes(ZdbText& out) const;
  void WriteParties(ZdbText& out) const;
  void WriteArrays(ZdbText& out) const;
  // The alignment of the god whose range (from its base in `bases`) holds the ID.
  long SideAlign(const Tsv::Row& row, long id, const uint32_t (&bases)[kGodCount]) const;

  Tsv file_;
  const MasterData& master_;
};
