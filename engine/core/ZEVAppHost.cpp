/*
 * Keeps the one host pointer; a later Install simply replaces it.
 */
#include "engine/core/ZEVAppHost.h"

namespace {
ZEVAppHost* installed = nullptr;
}

void ZEVAppHost::Install(ZEVAppHost* host) { installed = host; }

ZEVAppHost* ZEVAppHost::Installed() { return installed; }
