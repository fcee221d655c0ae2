/*
 * Checks the bytes that the message builders produce and what the readers accept, with no network
 * involved. Builders return whole messages as byte vectors; the tests read single words from them,
 * or damage a copy, and pass the bytes to ReadSetup or ReadGame together with a receiver that says
 * which side is reading. The same bytes can be good for one side and refused by the other, so the
 * refusal tables name a receiver per row. A refused message must leave the caller's result object
 * as it was.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/app/NetMessage.h"
#include "platform/common/ByteOrder.h"

namespace {

// Does no bounds check: four bytes must exist from `at`, which is why the tests assert a message's
// size before looking at its words.
uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) { return plat::LoadLE32(bytes.data() + at); }

void SetWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { plat::StoreLE32(bytes.data() + at, value); }

// The first flag marks the host. The second tells whether the host has sent its start, which is
// what lets it accept a start message.
const SetupReceiver kJoiner{false, false};
const SetupReceiver kHost{true, false};
// Holds the local god, the other player's god, and whether a plan with a seed is acceptable, which
// is the case for the joiner.
const GameReceiver kHostGame{1, 2, false};
const GameReceiver kJoinerGame{2, 1, true};

}  // namespace

TEST(NetMessage, SetupLayoutsCarryTheirSizesSpareZerosAndTrailer) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    uint32_t type, total, length;
  };
  std::vector<uint8_t> scenario(1000, 0xAB);
  // The head takes 16 bytes and 7 more follow the payload, so the total is payload + 23: 1000
  // gives 1023, three words give 35. Outside chat the length word is payload + 11, as in 12 + 11 =
  // 23 for the side message. Chat counts just its text and closing zero: 6 + 1 = 7, with a total
  // of 30.
  const Case cases[] = {
      {"scenario", NetMessage::SetupBytes(kSetupScenario, scenario.data(), scenario.size()), 1, 1023, 1011},
      {"empty scenario", NetMessage::SetupBytes(kSetupScenario, nullptr, 0), 1, 23, 11},
      {"side", NetMessage::SetupWords(kSetupSide, {1, 2, 1}), 2, 35, 23},
      {"option", NetMessage::SetupWords(kSetupOption1, {1}), 4, 27, 15},
      {"start", NetMessage::SetupWords(kSetupStart, {100000}), 6, 27, 15},
      {"chat", NetMessage::SetupChat("ab>cde"), 7, 30, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Asserted rather than expected, because the checks below index from the end and would leave a
    // shorter vector.
    ASSERT_EQ(c.bytes.size(), c.total);
    EXPECT_EQ(Word(c.bytes, 0), 1u);
    EXPECT_EQ(Word(c.bytes, 4), c.total);
    EXPECT_EQ(Word(c.bytes, 8), c.type);
    EXPECT_EQ(Word(c.bytes, 12), c.length);
    EXPECT_EQ(Word(c.bytes, c.total - 4), kNetMsgTrailer);
    // The three spare bytes sit between payload and trailer; in the empty scenario they are bytes
    // 16 to 18.
    for (size_t i = c.total - 7; i < c.total - 4; ++i) EXPECT_EQ(c.bytes[i], 0) << "spare byte " << i;
  }
}

TEST(NetMessage, SetupMessagesReadBackOnTheSideThatTakesThem) {
  // The zero in the middle, with a 9 after it, shows that the payload is taken by its length and
  // not as a string.
  std::vector<uint8_t> scenario = {'S', 'C', 'E', 0, 9};
  SetupMessage got;
  // 28 is the 5 payload bytes + 23. The temporary vector lives until the whole statement ends, so
  // its data() stays valid during the call.
  ASSERT_EQ(NetMessage::ReadSetup(NetMessage::SetupBytes(kSetupScenario, scenario.data(), 5).data(), 28, kJoiner, &got),
            NetMsgError::None);
  EXPECT_EQ(got.payload, scenario);

  auto side = NetMessage::SetupWords(kSetupSide, {3, 14, 2});
  ASSERT_EQ(NetMessage::ReadSetup(side.data(), side.size(), kJoiner, &got), NetMsgError::None);
  EXPECT_EQ(got.type, kSetupSide);
  EXPECT_EQ(got.words[0], 3u);
  EXPECT_EQ(got.words[1], 14u);
  EXPECT_EQ(got.words[2], 2u);

  // An option is read as a flag: 0x80000000 comes back as 1, not as the word that was sent.
  auto option = NetMessage::SetupWords(kSetupOption0, {0x80000000u});
  ASSERT_EQ(NetMessage::ReadSetup(option.data(), option.size(), kJoiner, &got), NetMsgError::None);
  EXPECT_EQ(got.words[0], 1u);

  // Percent signs have to survive as plain text; using the line as a format string would look for
  // arguments that do not exist.
  auto chat = NetMessage::SetupChat("host>%s%d");
  ASSERT_EQ(NetMessage::ReadSetup(chat.data(), chat.size(), kHost, &got), NetMsgError::None);
  EXPECT_EQ(got.chat, "host>%s%d");

  auto ready = NetMessage::SetupWords(kSetupReady, {0});
  EXPECT_EQ(NetMessage::ReadSetup(ready.data(), ready.size(), kHost, &got), NetMsgError::None);
  auto start = NetMessage::SetupWords(kSetupStart, {4242});
  // The host takes a start here because its second flag is set; with kHost a start message is
  // refused.
  EXPECT_EQ(NetMessage::ReadSetup(start.data(), start.size(), SetupReceiver{true, true}, &got), NetMsgError::None);
  EXPECT_EQ(got.words[0], 4242u);
}

TEST(NetMessage, MalformedOrMisdirectedSetupMessagesAreRefused) {
  using Edit = std::function<void(std::vector<uint8_t>&)>;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    Edit edit;
    SetupReceiver receiver;
    NetMsgError expected;
  };
  // Six payload bytes make 29 in all. A total of 23 would suit an empty scenario but is refused,
  // as 29 bytes arrived. The length 0xFFFFFFF0 plus the 16-byte head wraps to 0 in 32 bits, so a
  // range check that added them first would let it pass.
  auto scenario = NetMessage::SetupBytes(kSetupScenario, "abcdef", 6);
  auto option = NetMessage::SetupWords(kSetupOption0, {1});
  // Text and zero make 4 bytes. A length of 5 would take in a spare byte, and is refused although
  // it still lies inside the message.
  auto chat = NetMessage::SetupChat("x>y");
  // An edit spoils one thing in a good message, so the expected error tells which check has to
  // catch it. Rows with a null edit go in as built, with either the word count or the receiving
  // side being wrong.
  const Case cases[] = {
      {"truncated head", scenario, [](auto& b) { b.resize(6); }, kJoiner, NetMsgError::TooShort},
      {"cut short", scenario, [](auto& b) { b.resize(b.size() - 1); }, kJoiner, NetMsgError::TotalSizeMismatch},
      {"total larger than received", scenario, [](auto& b) { SetWord(b, 4, 1000000); }, kJoiner,
       NetMsgError::TotalSizeMismatch},
      {"total smaller than received", scenario, [](auto& b) { SetWord(b, 4, 23); }, kJoiner,
       NetMsgError::TotalSizeMismatch},
      {"game kind", scenario, [](auto& b) { SetWord(b, 0, 2); }, kJoiner, NetMsgError::WrongKind},
      {"wrong trailer", scenario, [](auto& b) { b.back() ^= 1; }, kJoiner, NetMsgError::BadTrailer},
      {"type 0", option, [](auto& b) { SetWord(b, 8, 0); }, kJoiner, NetMsgError::UnknownType},
      {"type 8", option, [](auto& b) { SetWord(b, 8, 8); }, kJoiner, NetMsgError::UnknownType},
      {"length under its minimum", scenario, [](auto& b) { SetWord(b, 12, 3); }, kJoiner, NetMsgError::BadLength},
      {"length past the end", scenario, [](auto& b) { SetWord(b, 12, 0xFFFFFFF0u); }, kJoiner, NetMsgError::BadLength},
      {"option of the wrong size", NetMessage::SetupWords(kSetupOption0, {1, 2}), nullptr, kJoiner,
       NetMsgError::BadLength},
      {"side of the wrong size", NetMessage::SetupWords(kSetupSide, {1, 2}), nullptr, kJoiner, NetMsgError::BadLength},
      {"chat length past the end", chat, [](auto& b) { SetWord(b, 12, 5); }, kJoiner, NetMsgError::BadLength},
      {"scenario pushed to the host", scenario, nullptr, kHost, NetMsgError::NotForThisSide},
      {"side pushed to the host", NetMessage::SetupWords(kSetupSide, {1, 1, 1}), nullptr, kHost,
       NetMsgError::NotForThisSide},
      {"start the host did not send", NetMessage::SetupWords(kSetupStart, {1}), nullptr, kHost,
       NetMsgError::NotForThisSide},
      {"ready sent to the joiner", NetMessage::SetupWords(kSetupReady, {0}), nullptr, kJoiner,
       NetMsgError::NotForThisSide},
  };
  for (const Case& c : cases) {
    // Edits work on a copy, since the table is const and some of them resize the bytes.
    std::vector<uint8_t> bytes = c.bytes;
    if (c.edit) c.edit(bytes);
    SetupMessage got;
    // A marker value: if it is still there after the call, the reader did not fill in the result
    // before refusing.
    got.chat = "untouched";
    EXPECT_EQ(NetMessage::ReadSetup(bytes.data(), bytes.size(), c.receiver, &got), c.expected) << c.what;
    EXPECT_EQ(got.chat, "untouched") << c.what;
  }
  // A chat line without its zero is read to the end of its length.
  auto unterminated = NetMessage::SetupChat("abc");
  // Text starts at byte 16, so 16 + 3 is the closing zero of "abc". The length word stays 4, and
  // all four characters are read.
  unterminated[16 + 3] = 'd';
  SetupMessage got;
  ASSERT_EQ(NetMessage::ReadSetup(unterminated.data(), unterminated.size(), kJoiner, &got), NetMsgError::None);
  EXPECT_EQ(got.chat, "abcd");
}

TEST(NetMessage, GameMessagesCarryTheirFieldsAndReadBack) {
  std::vector<uint8_t> plan(101, 0x5C);
  auto bytes = NetMessage::Game(kGamePlan, 1, 777, plan.data(), plan.size());
  // 24 bytes of head, 101 of plan, 3 spare and 4 of trailer make 132.
  ASSERT_EQ(bytes.size(), plan.size() + 31);
  // The six head words are, in order, kind, total, sub-type, sender's god, seed and payload size.
  EXPECT_EQ(Word(bytes, 0), 2u);
  EXPECT_EQ(Word(bytes, 4), bytes.size());
  EXPECT_EQ(Word(bytes, 8), 2u);
  EXPECT_EQ(Word(bytes, 12), 1u);
  EXPECT_EQ(Word(bytes, 16), 777u);
  EXPECT_EQ(Word(bytes, 20), plan.size());
  EXPECT_EQ(Word(bytes, bytes.size() - 4), kNetMsgTrailer);  // at an odd offset
  for (size_t i = bytes.size() - 7; i < bytes.size() - 4; ++i) EXPECT_EQ(bytes[i], 0);

  GameMessage got;
  ASSERT_EQ(NetMessage::ReadGame(bytes.data(), bytes.size(), kJoinerGame, &got), NetMsgError::None);
  EXPECT_EQ(got.type, kGamePlan);
  EXPECT_EQ(got.senderGod, 1u);
  EXPECT_EQ(got.seed, 777u);
  EXPECT_EQ(got.payload, plan);

  // The joiner's plan has seed 0 and comes from god 2, the host's opponent, so the host takes it.
  auto joinerPlan = NetMessage::Game(kGamePlan, 2, 0, plan.data(), plan.size());
  EXPECT_EQ(NetMessage::ReadGame(joinerPlan.data(), joinerPlan.size(), kHostGame, &got), NetMsgError::None);
  // Chat in the reader's own name is accepted, unlike a plan, so a line that loops back can be
  // read by its sender.
  auto ownChat = NetMessage::GameChat(1, "100%s");
  ASSERT_EQ(NetMessage::ReadGame(ownChat.data(), ownChat.size(), kHostGame, &got), NetMsgError::None);
  EXPECT_EQ(got.chat, "100%s");
  EXPECT_EQ(NetMessage::KindOf(ownChat.data(), ownChat.size()), 2u);
  // Seven bytes are too few for KindOf, which then answers 0, the value for no kind.
  EXPECT_EQ(NetMessage::KindOf(ownChat.data(), 7), 0u);
}

TEST(NetMessage, MalformedOrForgedGameMessagesAreRefused) {
  using Edit = std::function<void(std::vector<uint8_t>&)>;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    Edit edit;
    GameReceiver receiver;
    NetMsgError expected;
  };
  auto hostPlan = NetMessage::Game(kGamePlan, 1, 55, "plan", 4);
  auto joinerPlan = NetMessage::Game(kGamePlan, 2, 0, "plan", 4);
  auto chat = NetMessage::GameChat(2, "hi");
  // The wrapping size is 0xFFFFFFEB; adding the 31 other bytes gives 10 in 32 bits, so the
  // comparison must not overflow. God 0 is refused even though that receiver names 0 for both
  // gods. In the last row the sender is right, god 1, and the seed of 55 alone causes the refusal.
  const Case cases[] = {
      {"truncated head", chat, [](auto& b) { b.resize(20); }, kHostGame, NetMsgError::TooShort},
      {"total larger than received", chat, [](auto& b) { SetWord(b, 4, 999); }, kHostGame,
       NetMsgError::TotalSizeMismatch},
      {"set-up kind", chat, [](auto& b) { SetWord(b, 0, 1); }, kHostGame, NetMsgError::WrongKind},
      {"wrong trailer", chat, [](auto& b) { b[b.size() - 1] = 0; }, kHostGame, NetMsgError::BadTrailer},
      {"sub-type 3", chat, [](auto& b) { SetWord(b, 8, 3); }, kHostGame, NetMsgError::UnknownType},
      {"payload past the end", chat, [](auto& b) { SetWord(b, 20, 1000); }, kHostGame, NetMsgError::BadLength},
      {"payload size wrapping", chat, [](auto& b) { SetWord(b, 20, 0xFFFFFFFFu - 20); }, kHostGame,
       NetMsgError::BadLength},
      {"payload shorter than sent", chat, [](auto& b) { SetWord(b, 20, 1); }, kHostGame, NetMsgError::BadLength},
      {"plan in the local god's name", joinerPlan, nullptr, GameReceiver{2, 1, true}, NetMsgError::WrongSenderGod},
      {"plan from god 3", joinerPlan, [](auto& b) { SetWord(b, 12, 3); }, kHostGame, NetMsgError::WrongSenderGod},
      {"chat from god 0", chat, [](auto& b) { SetWord(b, 12, 0); }, GameReceiver{0, 0, true},
       NetMsgError::WrongSenderGod},
      {"seed in the joiner's plan", joinerPlan, [](auto& b) { SetWord(b, 16, 9); }, kHostGame,
       NetMsgError::SeedNotAllowed},
      {"seed in a chat line", chat, [](auto& b) { SetWord(b, 16, 9); }, kHostGame, NetMsgError::SeedNotAllowed},
      {"host's plan seen by a host", hostPlan, nullptr, GameReceiver{2, 1, false}, NetMsgError::SeedNotAllowed},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = c.bytes;
    if (c.edit) c.edit(bytes);
    GameMessage got;
    // No message in the table comes from god 99, so finding it afterwards shows that the result
    // was not written.
    got.senderGod = 99;
    EXPECT_EQ(NetMessage::ReadGame(bytes.data(), bytes.size(), c.receiver, &got), c.expected) << c.what;
    EXPECT_EQ(got.senderGod, 99u) << c.what;
  }
}
