#pragma once
#include <cstdint>

// The image of "syscfg.cfg": 348 bytes, little-endian, no padding. Filled
// once at start-up (Load) and read-only afterwards.
struct ZEVSysConfig {
  struct Pool {
    uint32_t blockSize;  // 0 ends the table
    uint32_t blockCount;
  };
  static constexpr int kLogSwitches = 16;
  static constexpr int kPools = 32;
  static constexpr int kFileSize = 348;

  char header[4];  // "ZEVH"
  char gameCode[4];
  int32_t versionMajor;
  int32_t versionMinor;
  int32_t runMode;  // 0 data only, 1 window and message loop, 2 full game loop
  int32_t startPrompt;
  int32_t logSwitch[kLogSwitches];
  Pool pools[kPools];
  char footer[4];  // "ZEVF"

  // Reads "syscfg.cfg" from the current folder, else from the program's
  // folder, and sets RootDirectory to the folder it came from (the
  // program's folder when there is none; the record then holds the
  // defaults). Raises -6 for a bad size, header or footer, a run mode
  // outside 0 to 2 or a pool entry the pools cannot take, -4 for a short
  // read or a file of that name that cannot be read (a folder, a device).
  static void Load();
  // Writes the game code, version, run mode and root folder to the log.
  static void Log();
  // The values used when no file is found.
  static ZEVSysConfig Defaults();
  // The log mask the switches give: level i off where switch i is 0, every
  // level past the switches on.
  uint32_t LogMask() const;
};
static_assert(sizeof(ZEVSysConfig) == ZEVSysConfig::kFileSize);

extern ZEVSysConfig SysConfig;

// The folder "syscfg.cfg" was found in, else the program's folder (code
// page 932). The log and the data base files are placed relative to it.
constexpr int kRootDirectorySize = 260;
extern char RootDirectory[kRootDirectorySize];
