#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Reads the member tables of the resource data base: a table is a directory
// under "resourcedb" whose members are directories of keyed values.
class ZEVRscReader {
 public:
  // Calls the function with the full name of every member of the table
  // "resourcedb.<table>" in directory order; an absent table has none.
  static void ForEachMember(const char* table, const std::function<void(const std::string&)>& fn);
  // The value of the required key "<member>.<key>".
  static int32_t Number(const std::string& member, const char* key);
  static const std::string& String(const std::string& member, const char* key);
};
