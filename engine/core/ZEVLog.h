#pragma once
#include <cstdarg>
#include <cstdint>

// Levels of the system log; bit i of the mask switches level i on.
enum LogLevel {
  LOG_SYSTEM_H = 0,
  LOG_SYSTEM_M = 1,
  LOG_SYSTEM_L = 2,
  LOG_ERROR_H = 3,
  LOG_ERROR_M = 4,
  LOG_ERROR_L = 5,
  LOG_DEBUG_H = 6,
  LOG_DEBUG_M = 7,
  LOG_DEBUG_L = 8,
  LOG_CALLED = 9,
  LOG_RETURN = 10,
  LOG_OBJECT = 11,
  LOG_MEMORY = 12,
  LOG_DATABASE = 13,
  LOG_WINMSG = 14,
  LOG_RESERVE = 15,
};

// The ten-character tag of a level as it opens each line.
const char* LogTag(int level);

// Opens "syslog.log" in the root folder, created or emptied; does nothing
// when the log is open already.
void OpenSysLog();
// Closes the log; later log calls write nothing.
void CloseSysLog();
bool SysLogIsOpen();

void SetLogMask(uint32_t mask);
uint32_t GetLogMask();

// Writes one line "<tag>(<clock>) > <file>(<line>) > <message>" and flushes
// it. Formats must be literals: pass data as a "%s" argument. Never
// allocates through the engine's allocator, so the memory pools may log.
void WriteLog(int level, const char* file, int line, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
void WriteLogV(int level, const char* file, int line, const char* fmt, va_list args)
    __attribute__((format(printf, 4, 0)));

#define ZEV_LOG(level, ...) WriteLog((level), __FILE__, __LINE__, __VA_ARGS__)
