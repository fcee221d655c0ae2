/*
 * Writes one line per message to a log file in the root folder. A mutex guards the file pointer
 * and keeps lines of different threads from mixing, while the level mask is atomic and tested
 * before the lock, so masked messages never wait. Messages are dropped while no file is open.
 */
#include "engine/core/ZEVLog.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/ZEVSysConfig.h"
#include "platform/common/Clock.h"
#include "platform/common/Files.h"

namespace {

// Constant-initialised, so logging works during static initialisation.
std::mutex logLock;
std::FILE* logFile = nullptr;
std::atomic<uint32_t> logMask{0xFFFFFFFFu};

const char* const levelTags[16] = {
    "[SYSTEM_H]", "[SYSTEM_M]", "[SYSTEM_L]", "[ERROR_H ]", "[ERROR_M ]", "[ERROR_L ]", "[DEBUG_H ]", "[DEBUG_M ]",
    "[DEBUG_L ]", "[CALLED  ]", "[RETURN  ]", "[OBJECT  ]", "[MEMORY  ]", "[DATABASE]", "[WINMSG  ]", "[RESERVE ]",
};

// The source file's name after its last separator of either kind.
const char* BareFileName(const char* file) {
  const char* name = file;
  for (const char* c = file; *c; ++c)
    if (*c == '\\' || *c == '/') name = c + 1;
  return name;
}

}  // namespace

// Levels outside 0 to 15 share the last tag.
const char* LogTag(int level) { return level >= 0 && level < 16 ? levelTags[level] : levelTags[LOG_RESERVE]; }

void OpenSysLog() {
  std::lock_guard<std::mutex> hold(logLock);
  if (logFile) return;
  char path[sizeof RootDirectory + 16];
  std::snprintf(path, sizeof path, "%s\\%s", RootDirectory, "syslog.log");
  // Mode "wt" empties an existing log. A failed open leaves the pointer null, and logging stays
  // silent.
  logFile = plat::Open(path, "wt");
}

void CloseSysLog() {
  std::lock_guard<std::mutex> hold(logLock);
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
}

bool SysLogIsOpen() {
  std::lock_guard<std::mutex> hold(logLock);
  return logFile != nullptr;
}

void SetLogMask(uint32_t mask) { logMask.store(mask); }

uint32_t GetLogMask() { return logMask.load(); }

void WriteLog(int level, const char* file, int line, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  WriteLogV(level, file, line, fmt, args);
  va_end(args);
}

void WriteLogV(int level, const char* file, int line, const char* fmt, va_list args) {
  // The range test comes first because shifting by 32 or more is undefined. With mask 0x8 only
  // level 3 passes.
  if (level < 0 || level > 31 || !(logMask.load() >> level & 1u)) return;
  std::lock_guard<std::mutex> hold(logLock);
  if (!logFile) return;
  std::fprintf(logFile, "%s(%08X) > %s(%d) > ", LogTag(level), plat::MsClock(), BareFileName(file ? file : ""), line);
  std::vfprintf(logFile, fmt, args);
  std::fputc('\n', logFile);
  // Flushed after each line, so the last messages are not left in the buffer if the process dies.
  std::fflush(logFile);
}
