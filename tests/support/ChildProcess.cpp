/*
 * Starts the running test binary again, narrowed to one test, and follows it by process ID. The
 * constructor spawns, WaitExit polls and reaps, and the destructor kills and reaps a child that is
 * still there.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ChildProcess::ChildProcess(const std::string& testName, const std::vector<std::string>& env,
                           const std::string& outputFile) {
  std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=" + testName, "--gtest_also_run_disabled_tests"};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> vars(env);
  // The extra variables stand first, so a lookup that takes the first match, as getenv in glibc
  // does, prefers them to inherited ones.
  for (char** at = environ; *at != nullptr; ++at) vars.emplace_back(*at);
  std::vector<char*> envp;
  // The pointers are taken after vars has stopped growing, as growth could move the strings.
  for (auto& var : vars) envp.push_back(var.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (posix_spawn(&pid_, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  Kill();
  WaitExit();
}

int ChildProcess::WaitExit(int timeoutMs) {
  if (pid_ <= 0) return -1;
  for (int waited = 0; waited < timeoutMs; waited += 5) {
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // Once reaped, the ID may go to another process; forgetting it keeps Kill from hitting that
      // one.
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::usleep(5000);
  }
  return -1;
}

void ChildProcess::Kill() {
  if (pid_ > 0) ::kill(pid_, SIGKILL);
}
