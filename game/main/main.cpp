// The program: the game's application object comes first of all objects
// (its engine base starts the engine), then the engine's entry function
// runs it.
#include "engine/core/ZEVApp.h"
#include "engine/graphics/ZEVEngineHost.h"
#include "game/app/TarvoApp.h"

namespace {

ZEVAppObject<TarvoApp> app __attribute__((init_priority(101)));

}  // namespace

int main(int argc, char** argv) {
  ZEVEngineHost host;
  ZEVAppHost::Install(&host);
  return ZEVRunProgram(argc, argv);
}
