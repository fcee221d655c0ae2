// The game folder's generator refuses bytes the game's tokenizer would
// reject, so a bad source fails the build instead of the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/ScopedTempDir.h"
#include "tests/support/TestGameDir.h"

namespace {
struct Case {
  const char* name;
  std::string bytes;
  const char* fault;  // empty: the file is fine
};
}  // namespace

// Runs the built tool through the shell once per case, with stderr sent to a file so that the
// message can be compared as well as the exit code.
TEST(DatagenLint, RefusesWhatTheTokenizerRejects) {
  // The first case holds double-byte text both in quotes and in a comment, and mixes CR LF with
  // LF, to prove these pass. In the last one the pair 95 5C ends in the byte of a backslash and is
  // followed by n.
  const Case cases[] = {
      {"plain", "STRING A = \"\x83\x5E\x83\x8B\";  # \x83\x52\x83\x81\r\nNUMBER B = 1;\n", ""},
      {"katakana", "STRING A = \"\xB1\";\n", "byte B1"},
      {"formfeed", "NUMBER A = 1;\x0C\n", "byte 0C"},
      {"eof", "NUMBER A = 1;\x1A\n", "byte 1A"},
      {"bom", "\xEF\xBB\xBFNUMBER A = 1;\n", "byte-order mark"},
      {"bare", "STRING A = \x83\x5E;\n", "outside quotes"},
      {"broken", "STRING A = \"\x83\";\n", "broken double-byte"},
      {"open", "STRING A = \"abc;\n", "not closed"},
      {"escape", "STRING A = \"\x95\x5Cn\";\n", "backslash before r, n or t"},
  };
  ScopedTempDir dir;
  for (const Case& c : cases) {
    std::string file = dir.File(std::string(c.name) + ".zdb");
    WriteHostFile(file, c.bytes);
    std::string out = dir.File(std::string(c.name) + ".txt");
    int rc = std::system((BuildToolPath("datagen") + " check " + file + " 2>" + out).c_str());
    std::string said = ReadHostFile(out);
    if (*c.fault == '\0') {
      EXPECT_EQ(rc, 0) << c.name << ": " << said;
    } else {
      EXPECT_NE(rc, 0) << c.name;
      EXPECT_NE(said.find(c.fault), std::string::npos) << c.name << ": " << said;
      EXPECT_NE(said.find(file + ":1:"), std::string::npos) << c.name << ": " << said;
    }
  }
}
