#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ZEVException.h"
#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVSysDBAcs.h"
#include "engine/graphics/ZEVWindow.h"
#include "platform/headless/HeadlessGfxDevice.h"
#include "tests/support/RaisedCode.h"
#include "tests/support/ScopedEngine.h"

// The engine started in a temporary current folder, data bases parsed into
// the shared manager (and removed again), and the window and graphics built
// on the recording device.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;
  // Parses the definition text under the prefix.
  void Parse(const std::string& prefix, const std::string& text);
  // The system data base with the given lines in place of the defaults
  // (a line "NUMBER Width = 640;" replaces the line of that key).
  void SystemDb(const std::vector<std::string>& window = {}, const std::vector<std::string>& graphic = {});
  // Settings, window and graphics; the device can be scripted first.
  void Build(const std::string& resourceText = "");
  // Drops what Build made, so a test can build again.
  void Unbuild();

  // The system log written since the mark.
  size_t LogMark() const { return Log().size(); }
  std::string LogSince(size_t mark) const { return Log().substr(std::min(mark, Log().size())); }
  std::string Log() const;

  // A 32-bit BMP file of the pixels (ARGB, rows top first).
  std::string WriteBmp32(const std::string& name, uint32_t width, uint32_t height,
                         const std::vector<uint32_t>& pixels) const;

  std::unique_ptr<ScopedEngine> engine;
  std::filesystem::path dir;
  std::shared_ptr<plat::HeadlessGfxDevice> device;
  std::unique_ptr<ZEVSysDBAcs> sys;
  std::unique_ptr<ZEVWindow> window;
  std::unique_ptr<ZEVGraphic> graphic;
};
