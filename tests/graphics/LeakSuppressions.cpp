// The display test opens a real window: the system's D-Bus library keeps a
// buffer of its own until the process ends, which the leak checker of the
// sanitizer build would report. Only that library is excused.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
