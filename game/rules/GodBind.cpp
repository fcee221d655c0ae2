/*
 * Attaches, releases and registers one god's three numbers, keeping the key order ReliPt, Level,
 * PartyPt in all three methods.
 */
#include "game/rules/GodBind.h"

#include "game/rules/BindRecord.h"

void GodBind::Attach(const std::string& prefix) {
  AttachHandle(ReliPt, prefix, "ReliPt");
  AttachHandle(Level, prefix, "Level");
  AttachHandle(PartyPt, prefix, "PartyPt");
}

void GodBind::Detach() { ReleaseInOrder(ReliPt, Level, PartyPt); }

void GodBind::Create(const std::string& prefix) { CreateNumbers(prefix, {"ReliPt", "Level", "PartyPt"}); }
