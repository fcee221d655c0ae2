#pragma once
// One scenario or saved game as the set-up screen lists it: the file and the
// values of its world header.
#include <cstdint>
#include <string>

#include "platform/common/Files.h"

struct ScenarioEntry {
  std::string path;     // game path, code page 932
  std::string name;     // the scenario's name
  std::string comment;  // its comment, the "\r", "\n" and "\t" escapes made real
  int32_t version = 0;  // 123 is shown as 1.23
  int32_t maxTurn = 0;
  int32_t turn = 0;
  plat::CalendarTime time{};  // the file's last write, local time
};
