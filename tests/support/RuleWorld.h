#pragma once
// A small world for the rules' tests, written as definition-language text
// (the game data base and one scenario) and parsed through the real parser
// into "userdb". Every master table has its full size; rows not set in play
// are placeholders with Color 0. Tests change single values before Load.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/GameOptions.h"
#include "game/rules/HeroData.h"
#include "game/rules/PartyData.h"

class Rule;

class RuleWorld {
 public:
  // One record of a row or directory: its kind keyword, key and value text.
  struct Entry {
    std::string kind;  // NUMBER, STRING, NUMBERARRAY
    std::string key;
    std::string value;
  };
  using Block = std::vector<Entry>;

  RuleWorld();

  // A value of master-table row `row` ("GOD", "AREA", ...), as text.
  void Set(const std::string& table, int row, const std::string& key, const std::string& value);
  void Set(const std::string& table, int row, const std::string& key, int32_t value);
  // Changes the kind keyword a master row's key is written with.
  void SetKind(const std::string& table, int row, const std::string& key, const std::string& kind);
  void Remove(const std::string& table, int row, const std::string& key);
  void SetConst(const std::string& key, int32_t value);
  // A number array of the master data or of the scenario, by key.
  std::vector<int32_t>& Array(const std::string& key);
  // Scenario values of an area (Align, Scale, ...) and of a god.
  void SetArea(int area, const std::string& key, int32_t value);
  void SetGod(int god, const std::string& key, int32_t value);
  void SetWorld(const std::string& key, int32_t value);
  // Heroes and parties of the scenario, written with their 19 keys.
  void AddHero(const HeroData& hero);
  void AddParty(const PartyData& party);
  // Removes a whole statement of the scenario ("SCE_HERO", "SCE_MIRACLE_W").
  void OmitScenario(const std::string& key);
  // Number of master rows written for a table (its full size by default);
  // rows beyond the defaults repeat the last one with their own ID.
  void SetRows(const std::string& table, int rows);
  // The child blocks of "SCE_GOD", "SCE_AREA", "SCE_HERO" or "SCE_PARTY".
  std::vector<Block>& ScenarioDir(const std::string& key);
  // Replaces the first occurrence of a text in the written files (for
  // records of the wrong kind and other malformed input).
  void Edit(const std::string& from, const std::string& to);

  std::string DataText() const;
  std::string ScenarioText() const;

  // Writes both files into the current folder and parses them into
  // "userdb" (any previous one deleted), then attaches the game records.
  void Load();
  // Load, a rule object on it and the scenario read into it.
  std::unique_ptr<Rule> MakeRule(GameOptions options = 0);

  // A hero or party with every vector at its record length.
  static HeroData Hero(uint32_t id, int32_t align);
  static PartyData Party(uint32_t id, int32_t align, int32_t area, std::vector<uint32_t> members);
  static Block HeroBlock(const HeroData& hero);
  static Block PartyBlock(const PartyData& party);

 private:
  Entry* Find(const std::string& table, int row, const std::string& key);

  std::vector<std::string> tableOrder;
  std::map<std::string, std::vector<Block>> tables;
  std::map<std::string, int> rows;
  std::vector<std::pair<std::string, int32_t>> consts;
  std::map<std::string, std::vector<int32_t>> arrays;
  std::vector<std::pair<std::string, int32_t>> world;
  std::vector<Block> sceGods;
  std::vector<Block> sceAreas;
  std::vector<Block> sceHeroes;
  std::vector<Block> sceParties;
  std::vector<std::string> omitted;
  std::vector<std::pair<std::string, std::string>> edits;
};
