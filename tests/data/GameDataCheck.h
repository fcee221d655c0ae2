#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class ZEVDBMng;
class ZEVDBRecord;

// Checks what the rules, the computer player and the screens rely on in the
// game's data bases once they are parsed: keys with their kinds, row counts
// and IDs, value ranges, effect scripts, links, scenario heroes and parties.
// Every fault becomes one message "FILE: RECORD: constraint".
class GameDataCheck {
 public:
  explicit GameDataCheck(ZEVDBMng& db) : db_(db) {}

  // "userdb" master data (parsed from `file`).
  void Master(const std::string& file);
  // "userdb.SCENARIO" against the master data.
  void Scenario(const std::string& file);
  // "systemdb" and "resourcedb".
  void System(const std::string& file);
  void Resource(const std::string& file);

  const std::vector<std::string>& Faults() const { return faults_; }
  std::string Report() const;

  // Area ID of every map pixel (top row first) against AREA: Link is the
  // side-by-side adjacency, every mark lands inside its own area.
  void Map(const std::string& file, int width, int height, const std::vector<uint8_t>& pixels);

 private:
  void Fault(const std::string& record, const std::string& what);
  ZEVDBRecord* Need(const std::string& name, uint32_t kind);
  bool Num(const std::string& name, int32_t& value);
  int32_t Num(const std::string& name);
  std::vector<int32_t> Array(const std::string& name, size_t size = 0);
  std::vector<std::string> Rows(const std::string& table, size_t rows);
  void Range(const std::string& name, int32_t lo, int32_t hi);
  bool InPlay(const std::string& table, int32_t id);
  void Script(const std::string& name, std::initializer_list<int> allowed);
  void Keys(const std::string& row, const std::vector<std::pair<const char*, uint32_t>>& keys, bool inOrder);
  void Tables();
  void Arrays();
  void Links();
  void Hero(const std::string& row, std::vector<uint32_t>& ids);
  void Party(const std::string& row, const std::vector<uint32_t>& heroes, std::vector<uint32_t>& members);
  int32_t GodAlign(uint32_t id, uint32_t base1, uint32_t base2);

  ZEVDBMng& db_;
  std::string file_;
  std::vector<std::string> faults_;
};
