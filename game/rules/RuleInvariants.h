#pragma once
// What must hold in a game's state for the rules to play it: hero and party
// IDs unique and in their side's range, every value in its range, party
// members unique, living heroes of the party's own side and in no other
// party, each treasure held in one place at most. The scenario load, the
// plan merge (on the merged state, before it replaces anything) and the
// headless game after every phase all ask this one check. It reads stored
// values only; what the recalculation derives is not its concern.
#include <cstdint>
#include <string>
#include <vector>

class Rule;
struct HeroData;
struct PartyData;

class RuleInvariants {
 public:
  // A hero or party with the record prefix its faults are named by.
  template <class Data>
  struct Entry {
    const Data* data;
    std::string name;
  };
  // A number and the record it stands in.
  struct Value {
    int32_t value;
    std::string name;
  };
  struct GodValues {
    Value ReliPt, Level, PartyPt;
  };
  // The heroes, parties and god points to check; areas and the world are
  // read from the rule object's records.
  struct State {
    std::vector<Entry<HeroData>> heroes;
    std::vector<Entry<PartyData>> parties;
    GodValues gods[3];  // index 0, the neutral god, is not checked
  };

  // The rule object's own state, its heroes and parties named as a save
  // names them.
  static State Of(const Rule& rule);
  // Every fault, each naming the record and its value.
  static std::vector<std::string> Faults(const Rule& rule, const State& state);
  // Raises -6 with the first fault.
  static void Require(const Rule& rule, const State& state);
};
