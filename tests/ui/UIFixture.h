#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ZEVApp.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVRscMng.h"
#include "engine/graphics/ZEVSysDBAcs.h"
#include "engine/graphics/ZEVWindow.h"
#include "engine/ui/ZEVUI.h"
#include "engine/ui/ZEVUIMng.h"
#include "platform/headless/HeadlessGfxDevice.h"
#include "tests/support/ScopedEngine.h"

// One UI event as the application received it.
struct SeenEvent {
  ZEVUI* ui;
  int32_t code;
  int32_t p1;
  int32_t p2;
};

// An application that only records the UI events it is given.
class EventApp : public ZEVApp {
 public:
  void OnInit() override {}
  void OnExit() override {}
  void OnUIEvent(ZEVUI* ui, int32_t code, int32_t p1, int32_t p2) override { events.push_back({ui, code, p1, p2}); }
  // The codes the widget sent, in order.
  std::vector<int32_t> CodesOf(const ZEVUI* ui) const;

  std::vector<SeenEvent> events;
};

// A model record of the UIModel table: the common keys, the keys of its type
// and its children.
std::string Model(const std::string& name, const std::string& type, uint32_t id, uint32_t designNo, const ZEVRect& rect,
                  const std::string& keys = "", const std::string& children = "");

// The engine in a temporary folder with the window, the graphics on the
// recording device, the resources and the UI manager built from a resource
// data base: three layers (1 sprite, 2 three-dimensional sprite, 3 font), a
// font, a texture, picture parts, an 8-bit mask and one design of each kind
// (see UIFixture.cpp), plus the models of the test.
class UITest : public ::testing::Test {
 protected:
  // Design numbers of the fixture.
  enum : uint32_t {
    kFrameDes = 1,
    kButtonDes,
    kTextDes,
    kBoxDes,
    kListDes,
    kEditDes,
    kCheckDes,
    kAnimDes,
    kImage3DDes,
    kBmpBtnDes,
    kLabelDes,
    kImageDes,
    kSmallBoxDes,
    kEmptyBoxDes,
    kTightButtonDes,
  };
  enum : uint32_t { kSpriteLayer = 1, kQuadLayer = 2, kFontLayer = 3 };

  void SetUp() override;
  void TearDown() override;
  // Drops what Build made, the data bases included.
  void Unbuild();

  // Builds everything with the models (members of "UIModel") and extra
  // resource text.
  void Build(const std::string& models = "", const std::string& extra = "");
  // One frame: update, draw, and the layers drawn into a fresh record.
  void Frame();
  std::vector<plat::HeadlessGfxDevice::Call> Calls(const std::string& op) const { return device->CallsOf(op); }
  // The texts drawn (measuring calls left out).
  std::vector<std::string> Texts() const;
  std::string Log() const;
  // Pointer moves to (x, y) and the left button goes down and up there.
  void Click(int32_t x, int32_t y);

  std::unique_ptr<ScopedEngine> engine;
  std::shared_ptr<plat::HeadlessGfxDevice> device;
  std::unique_ptr<ZEVSysDBAcs> sys;
  std::unique_ptr<ZEVWindow> window;
  std::unique_ptr<ZEVGraphic> graphic;
  std::unique_ptr<ZEVRscMng> rsc;
  std::unique_ptr<ZEVUIMng> ui;
  std::unique_ptr<EventApp> app;
};
