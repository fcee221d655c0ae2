#pragma once
// Shared fixture of the data base tests: the engine started in a temporary
// folder (the current and root folder of the test), files written into it,
// and a manager in run mode 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/ZEVException.h"
#include "engine/db/ZEVDBMng.h"
#include "tests/support/ScopedEngine.h"

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { mng.reset(); }

  // Writes the bytes to the file (relative to the temporary folder) and
  // returns its full path.
  std::string WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;
  std::string PathOf(const std::string& name) const { return (dir / name).string(); }

  // Parses the text as a file under the prefix; "" on success, else the
  // exception's message.
  std::string Parse(const std::string& text, const std::string& prefix = "userdb");

  // The log written so far.
  std::string Log() const { return engine.Log(); }

  ScopedEngine engine;
  std::filesystem::path dir;
  std::unique_ptr<ZEVDBMng> mng;
};

// Names, kinds, values and child order of the two trees below the name are
// equal.
void ExpectSameTree(ZEVDBMng& a, ZEVDBMng& b, const std::string& name);

// The message a ZEVException carries.
std::string MessageOf(const ZEVException& e);

// Runs the call and returns the message of the ZEVException it raises, or
// "(none)" when it raises nothing.
template <class F>
std::string RaisedMessage(F&& call) {
  try {
    call();
  } catch (const ZEVException& e) {
    return MessageOf(e);
  }
  return "(none)";
}
