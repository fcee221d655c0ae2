#include <string>
#include <vector>

#include "engine/ui/ZEVUIEdit.h"
#include "platform/common/Clipboard.h"
#include "tests/ui/UIFixture.h"

namespace {

constexpr uint32_t kCalcRect = 0x400;

class UIEditTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    const std::string keys =
        "NUMBER GLayerNo = 2; NUMBER TextGLayerNo = 3; NUMBER TextNo = 4; NUMBER Color = 0xFFFFFFFF;";
    Build(Model("M1", "FRAME", 1, kFrameDes, {0, 0, 400, 300}, "NUMBER GLayerNo = 2;",
                Model("E1", "EDIT", 2, kEditDes, {10, 10, 210, 30}, keys) +
                    Model("E2", "EDIT", 3, kEditDes, {10, 40, 210, 60}, keys) +
                    Model("Plain", "BUTTON", 4, kButtonDes, {10, 70, 110, 90},
                          "NUMBER GLayerNo = 2; NUMBER TextGLayerNo = 3; NUMBER TextNo = 1; NUMBER Color = 1;")));
    window = ui->OpenUI(1);
    edit = dynamic_cast<ZEVUIEdit*>(window->FindChild(2));
    other = dynamic_cast<ZEVUIEdit*>(window->FindChild(3));
    Click(20, 20);
  }
  // Types the bytes one character message each.
  void Type(const std::string& bytes) {
    for (char c : bytes) ui->OnChar(uint8_t(c), 0);
  }
  std::string& Text() { return rsc->GetText(4); }
  // Where the caret was drawn, or -1.
  int32_t CaretLeft() {
    for (const auto& c : Calls("Text"))
      if (c.text == "_" && !(c.flags & kCalcRect)) return c.rect.left;
    return -1;
  }

  ZEVUI* window = nullptr;
  ZEVUIEdit* edit = nullptr;
  ZEVUIEdit* other = nullptr;
};

TEST_F(UIEditTest, TypingKeepsToTheLimitAndToWholeCharacters) {
  struct Case {
    std::string before;
    std::string typed;
    uint32_t max;
    std::string after;
  };
  const Case cases[] = {
      {"", std::string(21, 'a'), 20, std::string(20, 'a')},
      {std::string(19, 'a'), "あ", 20, std::string(19, 'a')},  // its second byte takes the first out again
      {std::string(18, 'a'), "あい", 20, std::string(18, 'a') + "あ"},
      {"aあ", "b", 3, "aあ"},  // full: the second byte of あ stays
      {"", "ab", 0, ""},
      {"", "名前 Hero_01-x", ZEVUIEdit::kNoLimit, "名前 Hero_01-x"},
  };
  for (const Case& c : cases) {
    Text() = c.before;
    edit->MaxLength = c.max;
    Type(c.typed);
    EXPECT_EQ(Text(), c.after) << c.before << " + " << c.typed;
  }
}

TEST_F(UIEditTest, ControlBytesAndBrokenCharactersAreRefused) {
  struct Case {
    std::string before;
    std::string typed;
    std::string after;
  };
  const Case cases[] = {
      {"", "a\"#b", "a\"#b"},              // names are checked where they are taken, not here
      {"", "#a", "#a"},                    // so is a leading '#'
      {"", std::string("a\0b", 3), "ab"},  // NUL would end the line
      {"", "a\x7F\x1E\x1F", "a"},          // control bytes
      {"",
       "\xB1\xDF"
       "a",
       "\xB1\xDF"
       "a"},  // half-width katakana are characters
      {"",
       "\x80\xA0\xFD\xFF"
       "a",
       "a"},  // bytes the code page leaves unassigned are not
      {"x",
       "\x82\x22"
       "y",
       "xy"},                  // a lead byte with a bad trail goes with it
      {"", "\r\n\t\x1B", ""},  // control characters are not typed
  };
  for (const Case& c : cases) {
    Text() = c.before;
    Type(c.typed);
    EXPECT_EQ(Text(), c.after) << c.typed;
  }
}

TEST_F(UIEditTest, BackspaceRemovesTheLastWholeCharacter) {
  const std::pair<std::string, std::string> cases[] = {{"あa", "あ"}, {"aあ", "a"}, {"a", ""}, {"", ""}, {"\x82", ""}};
  for (const auto& [before, after] : cases) {
    Text() = before;
    ui->OnChar(8, 0);
    EXPECT_EQ(Text(), after) << before;
  }
}

TEST_F(UIEditTest, PastingReplacesTheTextWithWhatFits) {
  edit->MaxLength = 20;
  Text() = "old";
  plat::SetClipboardText("0123456789abcdefghijklmnopqrst");
  ui->OnChar(22, 0);
  EXPECT_EQ(Text(), "0123456789abcdefghij");
  plat::SetClipboardText("#\"名前\"\r\nあいうえおかきくけこさ");
  ui->OnChar(22, 0);
  EXPECT_EQ(Text(), "#\"名前\"あいうえおか");  // whole characters only, no line break
  edit->MaxLength = ZEVUIEdit::kNoLimit;
  plat::SetClipboardText("");
  ui->OnChar(22, 0);
  EXPECT_EQ(Text(), "#\"名前\"あいうえおか");  // no text to paste: nothing changes
}

TEST_F(UIEditTest, EveryCharacterMessageIsReported) {
  edit->MaxLength = 1;
  app->events.clear();
  Type("ab\x01");
  ui->OnChar(8, 5);
  std::vector<int32_t> chars;
  for (const SeenEvent& e : app->events)
    if (e.ui == edit && e.code == kUIEvChar) chars.push_back(e.p1);
  EXPECT_EQ(chars, (std::vector<int32_t>{'a', 'b', 1, 8}));
  EXPECT_EQ(Text(), "");
}

TEST_F(UIEditTest, TheCaretBlinksWhileTheBoxHasTheFocus) {
  ASSERT_EQ(ui->GetFocus(), edit);
  Text() = "ab";
  Frame();
  EXPECT_EQ(CaretLeft(), 12 + 2 * 8);  // after two half-width cells of the 16-pixel font
  for (int i = 0; i < 29; ++i) Frame();
  EXPECT_EQ(CaretLeft(), -1);  // off for 30 updates
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NE(CaretLeft(), -1);

  Click(20, 80);  // a plain button keeps the focus where it is
  Frame();
  EXPECT_EQ(ui->GetFocus(), edit);
  EXPECT_NE(CaretLeft(), -1);
  Click(20, 50);  // the other box takes it, and both show the shared text
  EXPECT_EQ(ui->GetFocus(), other);
  other->FrameCount = 0;
  Frame();
  std::vector<std::string> texts;
  for (const std::string& t : Texts())
    if (t != "_") texts.push_back(t);
  EXPECT_EQ(texts, (std::vector<std::string>{"決定", "ab", "ab"}));
  EXPECT_GE(CaretLeft(), 0);
  for (const auto& c : Calls("Text"))
    if (c.text == "_") {
      EXPECT_EQ(c.rect.top, 42);  // the caret is the other box's
    }

  Text() = "";
  Frame();
  EXPECT_EQ(CaretLeft(), 12);  // an empty box shows the caret at its left edge
}

}  // namespace
