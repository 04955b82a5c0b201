/*
 * Starts the runner with its stdin and stdout on two pipes and holds a conversation of single
 * lines with it. Every request writes one command, then blocks until one line comes back, and
 * waitUntil alternates such dumps with waits. Commands and answers must stay in step: output from
 * a command sent without reading would be taken as the answer to the next request. A session ends
 * through finish, or the destructor kills the process.
 */
#include "tests/support/sim_session.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace testing_support {

SimSession::SimSession(const std::vector<std::string>& args) {
  int toChild[2], fromChild[2];
  // Leaving here keeps pid_ at -1 and both streams null, so running() is false, send does nothing
  // and request returns null.
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  // The child must not keep the parent's ends: with its own copy of the write end, its stdin would
  // never reach end of file.
  posix_spawn_file_actions_addclose(&fa, toChild[1]);
  posix_spawn_file_actions_addclose(&fa, fromChild[0]);
  std::vector<std::string> all{LR_SIM_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) {
    all.push_back("--data-dir");
    all.push_back(dataDir_.path());
  }
  std::vector<char*> argv;
  // The pointers lead into the strings of `all`, which therefore must not grow after this.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, LR_SIM_BINARY, &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&fa);
  close(toChild[0]);
  // While the parent held this write end, reading would not see end of file after the runner
  // exits.
  close(fromChild[1]);
  in_ = fdopen(toChild[1], "w");
  out_ = fdopen(fromChild[0], "r");
}

SimSession::~SimSession() {
  if (in_) fclose(in_);
  if (out_) fclose(out_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void SimSession::send(const std::string& line) {
  if (!in_) return;
  fputs((line + "\n").c_str(), in_);
  // Without the flush the command could sit in the stdio buffer while request waits for its
  // answer.
  fflush(in_);
}

nlohmann::json SimSession::request(const std::string& line) {
  send(line);
  std::string text;
  char buf[65536];
  // One fgets takes at most 65535 characters, so a longer line is joined from pieces until its
  // newline.
  while (out_ && fgets(buf, sizeof buf, out_)) {
    text += buf;
    if (!text.empty() && text.back() == '\n') break;
  }
  if (text.empty()) return nullptr;
  // With exceptions off, malformed text gives a discarded value, distinct from the null of end of
  // file.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (line == "dump" && j.is_object()) dumps_.push_back(j);
  return j;
}

nlohmann::json SimSession::waitUntil(const std::function<bool(const nlohmann::json&)>& pred, double maxSeconds,
                                     double step) {
  // The first check comes before any waiting: a limit of 1 with a step of 0.25 takes up to five
  // dumps, at 0, 0.25, 0.5, 0.75 and 1.
  for (double t = 0; t <= maxSeconds; t += step) {
    auto d = dump();
    if (d.is_null()) return d;
    if (pred(d)) return d;
    send("wait " + std::to_string(step));
  }
  return nullptr;
}

int SimSession::finish() {
  send("quit");
  if (in_) fclose(in_);
  in_ = nullptr;
  int status = 0;
  if (pid_ > 0) waitpid(pid_, &status, 0);
  // The process has been reaped, so the destructor must not signal or wait for this id again.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
