/*
 * Checks how the UI manager turns the design and model tables into widgets, and how it opens,
 * draws and closes them. Build loads the tables; OpenUI then copies a model by its place in the
 * table, where 0 is the built-in one, while FindUI searches the open trees by widget ID. Closing
 * only marks a tree, which FindUI passes over at once and Update removes. Frame runs an update and
 * a draw on the recording device, whose calls and the log show the result.
 */
#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/ui/ZEVUIBox.h"
#include "engine/ui/ZEVUIText.h"
#include "tests/support/RaisedCode.h"
#include "tests/ui/UIFixture.h"

namespace {

class UIMngTest : public UITest {};

TEST_F(UIMngTest, WithoutTablesThereIsOnlyTheBuiltInDesignAndModel) {
  Build();
  // The fixture always has designs; a data base without both tables:
  ZEVDBMng::GetInstance().DeleteRecord("resourcedb.UIDesign", true);
  // The old manager goes first, because make_unique would otherwise run while it still lives and
  // the two would overlap; GetInstance has to return the new one below.
  ui.reset();
  ui = std::make_unique<ZEVUIMng>();
  EXPECT_EQ(ui->GetDesignCount(), 1u);
  EXPECT_EQ(ui->GetModelCount(), 1u);
  ZEVUI* empty = ui->OpenUI(0);
  EXPECT_EQ(empty->GetRect(), (ZEVRect{0, 0, 0, 0}));
  EXPECT_EQ(ui->FindUI(0), empty);
  EXPECT_EQ(&ZEVUIMng::GetInstance(), ui.get());
}

TEST_F(UIMngTest, ModelsKeepTheirChildrenInOrderAndOpenAsIndependentCopies) {
  Build(Model("M1", "FRAME", 1, kFrameDes, {100, 50, 300, 250}, "NUMBER GLayerNo = 2;",
              Model("Title", "TEXT", 11, kTextDes, {10, 20, 90, 40},
                    "NUMBER GLayerNo = 3; STRING Text = \"題\"; NUMBER Color = 0xFFFFFFFF;") +
                  "NUMBER Extra = 5;" +
                  Model("Inner", "FRAME", 12, kFrameDes, {0, 0, 50, 50}, "NUMBER GLayerNo = 2;",
                        Model("Deep", "BOX", 13, kBoxDes, {1, 2, 3, 4},
                              "NUMBER GLayerNo = 2; NUMBER Color_lt = 1; NUMBER Color_rt = 2; NUMBER Color_lb = 3; "
                              "NUMBER Color_rb = 4;"))));
  // The built-in model and M1: nested models belong to their parent and are not counted.
  ASSERT_EQ(ui->GetModelCount(), 2u);
  const ZEVUI* model = ui->GetModel(1);
  ASSERT_EQ(model->GetChildren().size(), 2u);  // the plain key is no child
  EXPECT_EQ(model->GetChildren()[0]->ID, 11u);
  EXPECT_EQ(model->GetChildren()[1]->ID, 12u);
  const auto* deep = dynamic_cast<const ZEVUIBox*>(model->GetChildren()[1]->GetChildren().at(0));
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->Colors.colors[3], 4u);

  ZEVUI* first = ui->OpenUI(1);
  ZEVUI* second = ui->OpenUI(1);
  ASSERT_NE(first, second);
  EXPECT_EQ(ui->FindUI(1), second);  // opened last, nearer the front
  auto* title = dynamic_cast<ZEVUIText*>(second->FindChild(11));
  ASSERT_NE(title, nullptr);
  title->Text = "changed";
  EXPECT_EQ(dynamic_cast<ZEVUIText*>(first->FindChild(11))->Text, "題");
  EXPECT_EQ(second->FindChild(12)->FindChild(13)->GetParent(), second->FindChild(12));

  ui->CloseUI(second);
  EXPECT_EQ(ui->FindUI(1), first);  // closed: no longer found
  // The closed copy stays in the list until Update removes it; after that, second must not be
  // used.
  EXPECT_EQ(ui->GetOpenUIs().size(), 2u);
  ui->Update();
  EXPECT_EQ(ui->GetOpenUIs().size(), 1u);
  ui->CloseAll();
  EXPECT_EQ(ui->FindUI(1), nullptr);
}

TEST_F(UIMngTest, BadTablesStopTheLoad) {
  struct Case {
    std::string models;
    std::string extra;
    int32_t code;
  };
  // An unknown type name is malformed, and the lower-case "frame" counts as unknown; a record that
  // lacks a required key is invalid.
  const Case cases[] = {
      {Model("M1", "WINDOW", 1, 0, {0, 0, 1, 1}), "", kExcMalformed},
      {Model("M1", "FRAME", 1, kFrameDes, {0, 0, 1, 1}), "", kExcInvalidRecord},  // no GLayerNo
      {"", "STRUCT UIDesign = { STRUCT X = { NUMBER ID = 1; STRING Type = \"frame\"; }; };", kExcMalformed},
      {"", "STRUCT UIDesign = { STRUCT X = { NUMBER ID = 1; STRING Type = \"BOX\"; }; };", kExcInvalidRecord},
  };
  for (const Case& c : cases) {
    // The Build that failed in the case before may have left data bases behind, and they must not
    // mix with the next tables.
    Unbuild();
    const int32_t code = RaisedCode([&] { Build(c.models, c.extra); });
    EXPECT_EQ(code, c.code) << c.models << c.extra;
    EXPECT_EQ(ZEVUIMng::Current(), nullptr);
  }
}

TEST_F(UIMngTest, APoolBoundsHowManyWidgetsOfADesignDrawInOneFrame) {
  const std::string box =
      "NUMBER GLayerNo = 2; NUMBER Color_lt = 1; NUMBER Color_rt = 1; NUMBER Color_lb = 1; NUMBER Color_rb = 1;";
  Build(Model("M1", "FRAME", 1, kFrameDes, {0, 0, 100, 100}, "NUMBER GLayerNo = 2;",
              Model("A", "BOX", 2, kSmallBoxDes, {0, 0, 10, 10}, box) +
                  Model("B", "BOX", 3, kSmallBoxDes, {20, 0, 30, 10}, box)));
  ui->OpenUI(1);
  for (int frame = 0; frame < 2; ++frame) {
    // The log keeps growing, so only the part this frame added is searched; otherwise the first
    // frame's message would satisfy the second.
    const std::string before = Log();
    Frame();
    // The frame and one of the two boxes; the buffer is free again in
    // the next frame.
    EXPECT_EQ(Calls("Triangles").size(), 2u);
    EXPECT_NE(Log().substr(before.size()).find("ID番号が不足"), std::string::npos);
  }
}

TEST_F(UIMngTest, ADesignWithoutBuffersFailsOnTheFirstDraw) {
  Build(Model(
      "M1", "BOX", 1, kEmptyBoxDes, {0, 0, 10, 10},
      "NUMBER GLayerNo = 2; NUMBER Color_lt = 1; NUMBER Color_rt = 1; NUMBER Color_lb = 1; NUMBER Color_rb = 1;"));
  ui->OpenUI(1);
  // Update and Draw are called apart instead of through Frame, so that the error is known to come
  // from drawing: a box needs four vertices and this design has none.
  ui->Update();
  EXPECT_EQ(RaisedCode([&] { ui->Draw(); }), kExcMalformed);
  EXPECT_NE(Log().find("頂点数が不足(0 / 4)"), std::string::npos);
}

TEST_F(UIMngTest, TheTopmostTreeAndTheFirstChildDrawLast) {
  const std::string text = "NUMBER GLayerNo = 3; NUMBER Color = 0xFFFFFFFF;";
  Build(Model("M1", "TEXT", 1, kTextDes, {0, 0, 100, 20}, text + "STRING Text = \"root1\";",
              Model("C1", "TEXT", 2, kTextDes, {0, 0, 10, 10}, text + "STRING Text = \"first\";") +
                  Model("C2", "TEXT", 3, kTextDes, {0, 0, 10, 10}, text + "STRING Text = \"second\";")) +
        Model("M2", "TEXT", 2, kTextDes, {5, 5, 10, 10}, text + "STRING Text = \"root2\";"));
  ui->OpenUI(1);
  ui->OpenUI(2);
  Frame();
  // Trees draw from the back to the front and a parent before its children, which go from last to
  // first; C1 therefore ends up above C2, and root2 above the whole first tree.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"root1", "second", "first", "root2"}));
  ui->FindUI(1)->SetState(kUIVisible, false);  // hides the whole subtree
  Frame();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"root2"}));
}

}  // namespace
