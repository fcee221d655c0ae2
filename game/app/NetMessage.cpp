/*
 * Builds and checks the byte messages of a network game. Both kinds share one frame: kind and
 * total size, the fields, the payload, three spare bytes and a trailer, with numbers stored in
 * little-endian order. The builders all end in Build; the readers run CheckFrame first, then check
 * type, length and sender or side against the receiver's state, and fill *out only once everything
 * has passed. A caller can use KindOf to choose the reader.
 */
#include "game/app/NetMessage.h"

#include <algorithm>
#include <cstring>

#include "platform/common/ByteOrder.h"

namespace {

constexpr size_t kHeadSize = 8;
constexpr size_t kSpareSize = 3;
constexpr size_t kTrailerSize = 4;
constexpr size_t kSetupFields = 16;  // head, type, length
constexpr size_t kGameFields = 24;   // head, sub-type, sender god, seed, payload size
constexpr size_t kSetupOverhead = kSetupFields + kSpareSize + kTrailerSize;  // 23
constexpr size_t kGameOverhead = kGameFields + kSpareSize + kTrailerSize;    // 31
// The length field counts itself, the payload, the spare bytes and the trailer.
constexpr uint32_t kSetupLengthExtra = 4 + kSpareSize + kTrailerSize;  // 11

// Head, the given fields, payload, zero spare bytes and trailer in one block.
std::vector<uint8_t> Build(uint32_t kind, const std::vector<uint32_t>& fields, const void* payload, size_t size) {
  // A chat text of 3 letters in a game message takes 8 + 16 + 4 + 3 + 4 = 35 bytes, the payload
  // counting the final zero. The zero fill below also supplies the spare bytes.
  size_t total = kHeadSize + 4 * fields.size() + size + kSpareSize + kTrailerSize;
  std::vector<uint8_t> bytes(total, 0);
  plat::StoreLE32(bytes.data(), kind);
  plat::StoreLE32(bytes.data() + 4, static_cast<uint32_t>(total));
  for (size_t i = 0; i < fields.size(); ++i) plat::StoreLE32(bytes.data() + kHeadSize + 4 * i, fields[i]);
  // With size 0 the payload pointer may be null, and memcpy must not get it.
  if (size > 0) std::memcpy(bytes.data() + kHeadSize + 4 * fields.size(), payload, size);
  plat::StoreLE32(bytes.data() + total - kTrailerSize, kNetMsgTrailer);
  return bytes;
}

std::string TextUpToZero(const uint8_t* text, size_t size) {
  // Without a zero the whole size becomes the text, so the search stays inside the payload.
  const uint8_t* end = std::find(text, text + size, uint8_t{0});
  return std::string(reinterpret_cast<const char*>(text), reinterpret_cast<const char*>(end));
}

// The checks every message passes first: its head, its total size and its trailer.
NetMsgError CheckFrame(const uint8_t* data, size_t size, uint32_t kind, size_t overhead) {
  // This check comes first, since the loads below need the head and trailer to be present.
  if (data == nullptr || size < overhead) return NetMsgError::TooShort;
  if (plat::LoadLE32(data) != kind) return NetMsgError::WrongKind;
  if (plat::LoadLE32(data + 4) != size) return NetMsgError::TotalSizeMismatch;
  if (plat::LoadLE32(data + size - kTrailerSize) != kNetMsgTrailer) return NetMsgError::BadTrailer;
  return NetMsgError::None;
}

// The total size a set-up type must have; 0 when it varies.
size_t FixedSetupTotal(uint32_t type) {
  // Three words of payload give 23 + 12 = 35 bytes, one word 23 + 4 = 27.
  if (type == kSetupSide) return kSetupOverhead + 12;
  if (type >= kSetupOption0 && type <= kSetupStart) return kSetupOverhead + 4;
  return 0;
}

bool SetupTypeAllowed(uint32_t type, const SetupReceiver& receiver) {
  if (type == kSetupChat) return true;
  // A host takes a start message only while awaitingOwnStart is set; the joining side takes every
  // known type but ready.
  if (receiver.host) return type == kSetupReady || (type == kSetupStart && receiver.awaitingOwnStart);
  return type != kSetupReady;
}

}  // namespace

std::vector<uint8_t> NetMessage::SetupBytes(SetupMsgType type, const void* payload, size_t size) {
  return Build(kNetMsgSetup, {type, static_cast<uint32_t>(size + kSetupLengthExtra)}, payload, size);
}

std::vector<uint8_t> NetMessage::SetupWords(SetupMsgType type, const std::vector<uint32_t>& words) {
  std::vector<uint8_t> payload(4 * words.size());
  for (size_t i = 0; i < words.size(); ++i) plat::StoreLE32(payload.data() + 4 * i, words[i]);
  return SetupBytes(type, payload.data(), payload.size());
}

std::vector<uint8_t> NetMessage::SetupChat(const std::string& line) {
  // The length of a chat line counts the text and its zero only.
  return Build(kNetMsgSetup, {kSetupChat, static_cast<uint32_t>(line.size() + 1)}, line.c_str(), line.size() + 1);
}

std::vector<uint8_t> NetMessage::Game(GameMsgType type, uint32_t senderGod, uint32_t seed, const void* payload,
                                      size_t size) {
  return Build(kNetMsgGame, {type, senderGod, seed, static_cast<uint32_t>(size)}, payload, size);
}

std::vector<uint8_t> NetMessage::GameChat(uint32_t senderGod, const std::string& text) {
  return Game(kGameChat, senderGod, 0, text.c_str(), text.size() + 1);
}

// Returns 0 for anything shorter than a head; the total size and trailer are left to the reader.
uint32_t NetMessage::KindOf(const uint8_t* data, size_t size) {
  return data != nullptr && size >= kHeadSize ? plat::LoadLE32(data) : 0;
}

NetMsgError NetMessage::ReadSetup(const uint8_t* data, size_t size, const SetupReceiver& receiver, SetupMessage* out) {
  NetMsgError frame = CheckFrame(data, size, kNetMsgSetup, kSetupOverhead);
  if (frame != NetMsgError::None) return frame;
  uint32_t type = plat::LoadLE32(data + 8);
  uint32_t length = plat::LoadLE32(data + 12);
  if (type < kSetupScenario || type > kSetupChat) return NetMsgError::UnknownType;
  if (!SetupTypeAllowed(type, receiver)) return NetMsgError::NotForThisSide;
  const uint8_t* payload = data + kSetupFields;
  size_t room = size - kSetupOverhead;
  // Filled aside, so *out keeps its old value when a later check fails.
  SetupMessage message;
  message.type = static_cast<SetupMsgType>(type);
  if (type == kSetupChat) {
    // Chat length covers text and zero alone, so it is held against the room between the fields
    // and the spare bytes.
    if (length > room) return NetMsgError::BadLength;
    message.chat = TextUpToZero(payload, length);
  } else {
    size_t fixed = FixedSetupTotal(type);
    // The 12 bytes left out are the head and the type: a side message of 35 bytes must say 23,
    // which is its 12 payload bytes plus 11.
    if (length != size - 12 || (fixed != 0 && size != fixed)) return NetMsgError::BadLength;
    if (type == kSetupScenario) message.payload.assign(payload, payload + room);
    // Only fixed-size types fill words, so at most three are written.
    for (size_t i = 0; fixed != 0 && i < room / 4; ++i) message.words[i] = plat::LoadLE32(payload + 4 * i);
    // An option is one bit: never let a whole word into the options.
    if (type == kSetupOption0 || type == kSetupOption1) message.words[0] = message.words[0] != 0;
  }
  *out = std::move(message);
  return NetMsgError::None;
}

NetMsgError NetMessage::ReadGame(const uint8_t* data, size_t size, const GameReceiver& receiver, GameMessage* out) {
  NetMsgError frame = CheckFrame(data, size, kNetMsgGame, kGameOverhead);
  if (frame != NetMsgError::None) return frame;
  uint32_t type = plat::LoadLE32(data + 8);
  uint32_t god = plat::LoadLE32(data + 12);
  uint32_t seed = plat::LoadLE32(data + 16);
  // Held in 64 bits so the sum below cannot wrap: in 32 bits, 4294967295 + 31 would come out as
  // 30.
  uint64_t payloadSize = plat::LoadLE32(data + 20);
  if (type != kGameChat && type != kGamePlan) return NetMsgError::UnknownType;
  if (payloadSize + kGameOverhead != size) return NetMsgError::BadLength;
  // A plan only comes from the other machine; a chat line may be our own echo.
  bool remote = god == receiver.remoteGod && god != 0;
  // God 0 is refused here and above, even if the receiver's own fields are 0.
  bool echo = type == kGameChat && god == receiver.localGod && god != 0;
  if (!remote && !echo) return NetMsgError::WrongSenderGod;
  // The seed travels one way, in the host's plan to the joiner; anywhere else it must be 0.
  if (seed != 0 && !(type == kGamePlan && receiver.joiner)) return NetMsgError::SeedNotAllowed;
  GameMessage message;
  message.type = static_cast<GameMsgType>(type);
  message.senderGod = god;
  message.seed = seed;
  const uint8_t* payload = data + kGameFields;
  if (type == kGameChat)
    message.chat = TextUpToZero(payload, payloadSize);
  else
    message.payload.assign(payload, payload + payloadSize);
  *out = std::move(message);
  return NetMsgError::None;
}

// The return after the switch covers values outside the enum.
const char* NetMessage::ErrorText(NetMsgError error) {
  switch (error) {
    case NetMsgError::None:
      return "ok";
    case NetMsgError::TooShort:
      return "shorter than its fields";
    case NetMsgError::WrongKind:
      return "wrong kind";
    case NetMsgError::TotalSizeMismatch:
      return "total size differs from the bytes received";
    case NetMsgError::BadTrailer:
      return "wrong trailer";
    case NetMsgError::UnknownType:
      return "unknown type";
    case NetMsgError::BadLength:
      return "length field does not fit the message";
    case NetMsgError::NotForThisSide:
      return "type this side may not receive";
    case NetMsgError::WrongSenderGod:
      return "sender god is not the peer's";
    case NetMsgError::SeedNotAllowed:
      return "seed where none may be";
  }
  return "unknown error";
}
