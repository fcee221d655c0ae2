// An autosave cut off at any point by the end of the process leaves the
// previous autosave whole: a child process saves over and over and is
// killed at a different moment each time.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/db/ZEVDBMng.h"
#include "game/rules/ZEVAppDBAcs.h"
#include "tests/app/AppTestGame.h"

namespace {

SceWorld& World() { return ZEVAppDBAcs::GetInstance().SCEWORLD; }

// Starts a child that signals once and then saves until it is killed.
pid_t StartSaving(GameSession& session) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    for (;;) session.SaveContinue();
  }
  close(ready[1]);
  pollfd p{ready[0], POLLIN, 0};
  const bool started = pid > 0 && poll(&p, 1, 30000) == 1;
  close(ready[0]);
  return started ? pid : -1;
}

TEST(SaveCrashTest, AKilledSaveAlwaysLeavesAWholeAutosave) {
  AppTestGame game;
  RecordingView view;
  auto session = game.Start(GameSettings{}, view);
  while (World().Turn->value < 6) {
    if (World().Phase->value == PhasePlanning) session->CommitPlan(1);
    ASSERT_TRUE(session->Update());
  }
  const std::string whole = GameFile(GameSession::kContinueFile);
  ASSERT_GT(whole.size(), 10000u);

  ZEVDBMng& db = ZEVDBMng::GetInstance();
  ZEVDBParseLimits limits;
  limits.topName = "SCENARIO";
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const pid_t pid = StartSaving(*session);
    ASSERT_GT(pid, 0);
    usleep(static_cast<useconds_t>((round * 379) % 4000));  // the moment of the kill
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ZEVDBParseError error;
    EXPECT_TRUE(db.ParseOuterFile(GameSession::kContinueFile, "check", limits, &error)) << error.message;
    db.DeleteTreeIfThere("check");
    EXPECT_EQ(GameFile(GameSession::kContinueFile), whole);
  }
}

}  // namespace
