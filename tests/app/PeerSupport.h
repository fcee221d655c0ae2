#pragma once
// The other machine of a network game as the application tests speak for
// it: a network object on loopback, and the first steps of a program that
// joins it.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/app/Network.h"
#include "tests/support/ProgramRun.h"

std::unique_ptr<plat::NetTransport> LoopbackTransport();

// A host on loopback whose session runs (the port 0 takes a free one); the
// test fails when it does not start within 30 s.
std::unique_ptr<Network> LoopbackHost(uint16_t port);

// The stages that make `host` a host on loopback, point the program at it
// (before its network object is made at the title's first update), join
// from the title and wait until the two are connected.
std::vector<Stage> JoinLoopbackHost(std::unique_ptr<Network>& host);
