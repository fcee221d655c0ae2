#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Tsv.h"
#include "WorldMap.h"
#include "ZdbText.h"

// The game's master data (rule constants, the twelve tables, the number and
// name arrays) read from the table sources and written as one data base.
class MasterData {
 public:
  explicit MasterData(const std::string& sourceDir);

  void Write(ZdbText& out) const;
  const WorldMap& Map() const { return *map_; }

  // Values the scenarios are checked and completed against.
  long GodAlign(int god) const;
  long Value(const std::string& table, int row, const std::string& key) const;
  int Rows(const std::string& table) const;
  const std::vector<long>& Array(const std::string& name) const { return arrays_.at(name); }

 private:
  struct Column {
    std::string name;
    char kind;  // 'N' number, 'S' string, 'A' number array
    std::string fallback;
  };
  struct Table {
    std::string name;
    std::string rowPrefix;
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;  // cells by column, row = ID
  };

  void LoadRules(const std::string& path);
  void LoadTable(const std::string& path, const std::string& name);
  void LoadWorld(const std::string& path);
  void LoadArray(const std::string& path, const std::string& name);
  void LoadNames(const std::string& path, const std::string& name);
  void WriteTable(ZdbText& out, const Table& t) const;
  const Table& Find(const std::string& name) const;

  std::vector<std::pair<std::string, long>> rules_;
  std::vector<Table> tables_;
  std::map<std::string, std::vector<long>> arrays_;
  std::vector<std::string> arrayOrder_;
  std::vector<std::pair<std::string, std::vector<std::string>>> names_;
  std::unique_ptr<WorldMap> map_;
};
