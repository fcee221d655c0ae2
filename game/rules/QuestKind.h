#pragma once
#include <cstdint>

// The quest a hero undertakes when it leads a party (its Quest, the party's
// QuestKind).
enum QuestKind : int32_t { QuestService = 0, QuestMission = 1, QuestAdventure = 2, QuestKindCount };
