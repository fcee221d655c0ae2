// The data authors' checker: exit codes, "FILE(LINE): MESSAGE" lines, the
// prefixes, and the dump.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/common/Text.h"
#include "tests/db/DbTestSupport.h"
#include "tests/support/TestGameDir.h"

class ZdbToolTest : public DbTest {
 protected:
  // Runs the tool with the arguments in the temporary folder; the exit code,
  // with standard output and error kept for Out().
  int Run(const std::string& args) {
    const std::string command =
        "cd '" + dir.string() + "' && '" + BuildToolPath("zdbtool") + "' " + args + " >out.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Out() const { return ReadFile("out.txt"); }
};

TEST_F(ZdbToolTest, CheckReportsEveryFailingFileWithItsLine) {
  WriteFile("good.zdb", "DEFINE D = 4;\nSTRUCT S = { NUMBER a = D; };\n");
  WriteFile("uses.zdb", "NUMBER b = D;\n");
  WriteFile("bad.zdb", "NUMBER a = 1;\n\nNUMBER c = x;\n");
  EXPECT_EQ(Run("check good.zdb --prefix userdb uses.zdb"), 0) << Out();
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(Run("check --utf8 good.zdb bad.zdb"), 1);
  EXPECT_EQ(Out(), PathOf("bad.zdb") + "(3): " + plat::Cp932ToUtf8("不正な値を検出(word=x)") + "\n");
  // Without --utf8 the message stays code page 932.
  EXPECT_EQ(Run("check bad.zdb"), 1);
  EXPECT_NE(Out().find("(word=x)"), std::string::npos);
  // A failure in an included file names the files that included it.
  WriteFile("inner.zdb", "NUMBER a = 1;\nNUMBER b = y;\n");
  WriteFile("outer.zdb", "\n\n\nINCLUDE I = \"inner.zdb\";\n");
  EXPECT_EQ(Run("check --utf8 outer.zdb"), 1);
  EXPECT_EQ(Out(),
            plat::Cp932ToUtf8("inner.zdb(2) ← included from " + PathOf("outer.zdb") + "(4): 不正な値を検出(word=y)\n"));
  EXPECT_EQ(Run("check"), 2);
  EXPECT_EQ(Run("check missing.zdb"), 1);
}

TEST_F(ZdbToolTest, DumpWritesTheParsedTreeBack) {
  WriteFile("in.zdb", "STRUCT S = { NUMBER a = 0x10; STRING t = \"x y\"; };\nNUMBER top = -1;\n");
  EXPECT_EQ(Run("dump in.zdb"), 0);
  EXPECT_EQ(Out(), "STRUCT\tS = {\r\n\tNUMBER\ta = 16;\r\n\tSTRING\tt = \"x y\";\r\n};\r\nNUMBER\ttop = -1;\r\n");
  EXPECT_EQ(Run("dump --prefix userdb in.zdb"), 0);
  EXPECT_EQ(Out().substr(0, 17), "STRUCT\tuserdb = {");
}
