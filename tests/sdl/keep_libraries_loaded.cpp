// Built into the desktop tests under the sanitizers only. The graphics drivers that SDL loads
// keep memory they mean to free at exit; once SDL unloads them, LeakSanitizer can no longer see
// what holds that memory and reports it as leaked. A test process may keep every library it
// loaded until it ends, so unloading does nothing here.
extern "C" int dlclose(void*) { return 0; }
