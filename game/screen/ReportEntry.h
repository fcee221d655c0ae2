#pragma once
// One report of the last resolved turn as the main screen shows it: its
// place in the list, the report record it was made from, a heading and
// coloured lines. Built and owned by the main screen.
#include <cstdint>
#include <string>
#include <vector>

struct ReportLine {
  std::string text;
  uint32_t color = 0;  // ARGB; 0 the list's own colour
};

struct ReportEntry {
  static constexpr uint32_t kYellow = 0xffffff00;  // gains and own successes
  static constexpr uint32_t kCyan = 0xff80ffff;    // natures gained, falls, annihilation, robbed treasures
  static constexpr uint32_t kRed = 0xffff0000;     // own losses, the other god's miracles

  uint32_t index = 0;
  uint32_t reportId = 0;
  std::string title;  // never empty in a kept entry
  std::vector<ReportLine> lines;

  void AddLine(const std::string& text, uint32_t color = 0) { lines.push_back({text, color}); }
};
