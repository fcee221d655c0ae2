// The program: the application object comes first of all objects (its
// engine base starts the engine), then the engine's entry function runs it.
#include "engine/core/ZEVApp.h"
#include "engine/graphics/ZEVEngineHost.h"

namespace {

// The application until the game's own lands: it has nothing to set up or
// tear down, so the program does what run mode 0 does (start-up, data,
// shutdown) and nothing more.
class DataOnlyApp : public ZEVApp {
 public:
  void OnInit() override {}
  void OnExit() override {}
};

ZEVAppObject<DataOnlyApp> app __attribute__((init_priority(101)));

}  // namespace

int main(int argc, char** argv) {
  ZEVEngineHost host;
  ZEVAppHost::Install(&host);
  return ZEVRunProgram(argc, argv);
}
