#pragma once
#include <memory>
#include <string>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVSysConfig.h"
#include "tests/support/ScopedTempDir.h"

// The configuration a test starts the engine with: the defaults plus the
// header and footer, run mode 0.
ZEVSysConfig TestSysConfig();
// Writes the 348 bytes of a configuration record to a host file.
void WriteSysConfig(const std::string& hostPath, const ZEVSysConfig& config);

// An engine still running from an earlier test of this process keeps its
// root and log in that test's (removed) folder: moves both to the current
// folder (a ScopedEngine does so itself).
void MoveEngineRootHere();

// Deletes the "systemdb" and "resourcedb" trees, where present.
void DeleteSystemAndResourceDbs();

// Starts the engine in a fresh temporary folder (which becomes the current
// and root folder) from the given configuration, and shuts it down at the
// end of the scope; the previous current folder is restored. Engine objects
// made inside the scope do not restart it. An engine an earlier test left
// running (a singleton such as the data base manager keeps it) moves its
// root and log into the folder and takes the configuration's log switches.
class ScopedEngine {
 public:
  explicit ScopedEngine(const ZEVSysConfig& config = TestSysConfig());
  ~ScopedEngine();

  // Shuts the engine down early, keeping the folder (and its log).
  void Stop() { holder_.reset(); }

  const ScopedTempDir& Dir() const { return dir_; }
  // The log as written so far (code page 932).
  std::string Log() const;

 private:
  ScopedTempDir dir_;
  std::unique_ptr<ZEVBase> holder_;
};
