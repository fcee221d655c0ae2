#pragma once
// The values of every record of the scenario now loaded into
// "userdb.SCENARIO", taken right after its parse, so that the headless game
// plays game after game from them without parsing the file again. A game
// writes values in place but adds and removes no scenario record (it saves
// nothing), so putting the values back gives the tree as it was parsed.
#include <cstdint>
#include <string>
#include <vector>

class ZEVDBRecord;

class ScenarioValues {
 public:
  ScenarioValues();

  // Puts every value back and attaches the game's records again, as a load
  // does after its parse; raises -3, changing nothing, when the tree no
  // longer holds exactly the records it held.
  void Restore() const;

 private:
  struct Saved {
    uint32_t number = 0;
    ZEVDBRecord* record = nullptr;
    int32_t value = 0;
    std::string text;
    std::vector<int32_t> numbers;
    std::vector<std::string> texts;
  };
  void Take(uint32_t number);
  size_t CountRecords(uint32_t number) const;

  uint32_t root_ = 0;
  std::vector<Saved> saved_;
};
