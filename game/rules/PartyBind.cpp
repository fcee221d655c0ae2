/*
 * Moves one party between its 19 records and a PartyData. Attach must come before Read or Write,
 * and Create only registers records without attaching them. Attach, Detach and Create each spell
 * out the same key order, so a new record has to be added at the same place in all three, and in
 * Read and Write as well.
 */
#include "game/rules/PartyBind.h"

#include "engine/core/ZEVException.h"
#include "game/rules/BindRecord.h"
#include "game/rules/RuleLimits.h"

namespace {

// Only the exact list {0} counts as empty; a 0 among other entries is kept as an ID.
std::vector<uint32_t> ReadIdList(const ZEVDBRecordNumberArray& array) {
  if (array.size() == 1 && array[0] == 0) return {};
  return std::vector<uint32_t>(array.begin(), array.end());
}

// Mirror of ReadIdList: no IDs become {0}, which reads back as no IDs.
void WriteIdList(ZEVDBRecordNumberArray& array, const std::vector<uint32_t>& ids) {
  if (ids.empty())
    array.assign(1, 0);
  else
    array.assign(ids.begin(), ids.end());
}

}  // namespace

void PartyBind::Attach(const std::string& prefix) {
  AttachHandle(ID, prefix, "ID");
  AttachHandle(Align, prefix, "Align");
  AttachHandle(Name, prefix, "Name");
  AttachHandle(Area, prefix, "Area");
  AttachHandle(Order, prefix, "Order");
  AttachHandle(Tie, prefix, "Tie");
  AttachHandle(Member, prefix, "Member");
  AttachHandle(Item, prefix, "Item");
  AttachHandle(Miracle, prefix, "Miracle");
  AttachHandle(Appellation, prefix, "Appellation");
  AttachHandle(Age, prefix, "Age");
  AttachHandle(BtlCount, prefix, "BtlCount");
  AttachHandle(KillCount, prefix, "KillCount");
  AttachHandle(ServiceCount, prefix, "ServiceCount");
  AttachHandle(MissionCount, prefix, "MissionCount");
  AttachHandle(AdventureCount, prefix, "AdventureCount");
  AttachHandle(SlayCount, prefix, "SlayCount");
  AttachHandle(AreaMove, prefix, "AreaMove");
  AttachHandle(Option, prefix, "Option");
}

void PartyBind::Detach() {
  ReleaseInOrder(ID, Align, Name, Area, Order, Tie, Member, Item, Miracle, Appellation, Age, BtlCount, KillCount,
                 ServiceCount, MissionCount, AdventureCount, SlayCount, AreaMove, Option);
}

// The calls are split by type only where the key order changes type: Name stands between Align and
// Area, so the numbers around it need two calls. The arrays start empty, so Write must fill them
// before Read can accept their lengths.
void PartyBind::Create(const std::string& prefix) {
  CreateNumbers(prefix, {"ID", "Align"});
  CreateString(prefix, "Name");
  CreateNumbers(prefix, {"Area", "Order", "Tie"});
  CreateNumberArrays(prefix, {"Member", "Item", "Miracle", "Appellation"});
  CreateNumbers(prefix, {"Age", "BtlCount", "KillCount", "ServiceCount", "MissionCount", "AdventureCount"});
  CreateNumberArrays(prefix, {"SlayCount", "AreaMove"});
  CreateNumbers(prefix, {"Option"});
}

// Lengths and treasure kinds are checked before the first assignment, but Area is checked during
// the copy, when Align and Name are already replaced. A caller should drop a party whose Read
// raised.
void PartyBind::Read(PartyData& party) const {
  RequireSize(*Miracle, PartyData::kMiracleCount);
  RequireSize(*Appellation, PartyData::kAppellationCount);
  RequireSize(*SlayCount, PartyData::kSlayCount);
  RequireSize(*AreaMove, PartyData::kAreaCount);
  // 0 has to pass here, because the raw record of a party without treasures is {0}.
  for (int32_t item : *Item)
    if (item < 0 || item >= kItemKinds)
      ZEV_THROW(kExcMalformed, "不正なデータ値(rname=%s, value=%d)", Item->name.c_str(), item);
  party.Align = Align->value;
  party.Name = *Name;
  party.Area = RequireRange(*Area, 0, kAreaKinds - 1);
  party.Order = Order->value;
  party.Tie = Tie->value;
  party.Member = ReadIdList(*Member);
  party.Item = ReadIdList(*Item);
  party.Miracle = *Miracle;
  party.Appellation = *Appellation;
  party.Age = Age->value;
  party.BtlCount = BtlCount->value;
  party.KillCount = KillCount->value;
  party.ServiceCount = ServiceCount->value;
  party.MissionCount = MissionCount->value;
  party.AdventureCount = AdventureCount->value;
  party.SlayCount = *SlayCount;
  party.AreaMove = *AreaMove;
  party.Option = static_cast<uint32_t>(Option->value);
}

// Arrays take the length of the party's vectors without a check, so a vector of the wrong length
// only shows up at the next Read. Read leaves the ID alone, so whoever loads a party sets it
// there.
void PartyBind::Write(const PartyData& party) {
  ID->value = static_cast<int32_t>(party.ID);
  Align->value = party.Align;
  Name->assign(party.Name);
  Area->value = party.Area;
  Order->value = party.Order;
  Tie->value = party.Tie;
  WriteIdList(*Member, party.Member);
  WriteIdList(*Item, party.Item);
  Miracle->assign(party.Miracle.begin(), party.Miracle.end());
  Appellation->assign(party.Appellation.begin(), party.Appellation.end());
  Age->value = party.Age;
  BtlCount->value = party.BtlCount;
  KillCount->value = party.KillCount;
  ServiceCount->value = party.ServiceCount;
  MissionCount->value = party.MissionCount;
  AdventureCount->value = party.AdventureCount;
  SlayCount->assign(party.SlayCount.begin(), party.SlayCount.end());
  AreaMove->assign(party.AreaMove.begin(), party.AreaMove.end());
  Option->value = static_cast<int32_t>(party.Option);
}

void PartyBind::Save(const std::string& prefix, const PartyData& party) { SaveBound<PartyBind>(prefix, party); }
