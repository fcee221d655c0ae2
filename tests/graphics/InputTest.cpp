/*
 * Checks text input without a window: UTF-8 text is posted to the event queue and read back as
 * character messages, and the clipboard returns what was put in it. The queue is shared, so it is
 * emptied first.
 */
#include <gtest/gtest.h>

#include "platform/common/Clipboard.h"
#include "platform/common/EventQueue.h"
#include "platform/common/WindowMessages.h"
#include "platform/sdl/SdlEventPump.h"

namespace {

TEST(Input, TypedTextArrivesAsOneCodePage932BytePerMessage) {
  plat::EventQueue::Clear();
  // UTF-8 of "a", hiragana a, an emoji (no code page 932 form), "b".
  plat::SdlEventPump::PostText(
      "a\xE3\x81\x82\xF0\x9F\x98\x80"
      "b");
  std::vector<uintptr_t> bytes;
  while (plat::EventQueue::Peek()) {
    plat::Message m{};
    ASSERT_EQ(plat::EventQueue::Get(m), 1);
    EXPECT_EQ(m.message, plat::kMsgChar);
    bytes.push_back(m.wParam);
  }
  // The three UTF-8 bytes of あ become two messages, 0x82 and 0xA0; the emoji posts nothing.
  EXPECT_EQ(bytes, (std::vector<uintptr_t>{'a', 0x82, 0xA0, 'b'}));
}

TEST(Input, HeadlessClipboardHoldsWhatTestsPut) {
  std::string text;
  plat::SetClipboardText("");
  EXPECT_FALSE(plat::GetClipboardText(text));
  plat::SetClipboardText("名前");
  ASSERT_TRUE(plat::GetClipboardText(text));
  EXPECT_EQ(text, "名前");
}

}  // namespace
