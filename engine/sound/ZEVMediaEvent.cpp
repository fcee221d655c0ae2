/*
 * Fetches one pending music event into its own fields, which stay 0 without one.
 */
#include "engine/sound/ZEVMediaEvent.h"

namespace {
constexpr int kFetchWaitMs = 1;
}

ZEVMediaEvent::ZEVMediaEvent(ZEVMedia& media) {
  plat::MusicEvent event;
  found_ = media.FetchEvent(kFetchWaitMs, &event);
  if (!found_) return;
  code = event.code;
  param1 = event.param1;
  param2 = event.param2;
}
