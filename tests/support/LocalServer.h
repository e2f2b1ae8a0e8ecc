// The localserver program as a child process on free ports, for the end-to-end tests.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

// The localserver program as a child process, on free ports that it prints.
class LocalServer {
public:
  explicit LocalServer(std::vector<std::string> args, std::string bin = LOCALSERVER_BIN)
      : bin_(std::move(bin)) {
    args.insert(args.begin(), {bin_, "--game-port", "0", "--http-port", "0", "--quiet"});
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // A test that dies must not leave its server behind.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    out_ = out[0];
    // Reads the port lines; bounded so that a server that fails to start fails the test instead.
    std::string text;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (text.find("ready\n") == std::string::npos && std::chrono::steady_clock::now() < limit) {
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[256];
      const ssize_t n = read(out_, buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, static_cast<std::size_t>(n));
    }
    for (std::size_t at = 0; at < text.size();) {
      const auto end = text.find('\n', at);
      const std::string line = text.substr(at, end - at);
      if (line.rfind("game-port ", 0) == 0) gamePort = std::stoi(line.substr(10));
      if (line.rfind("http-port ", 0) == 0) httpPort = std::stoi(line.substr(10));
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  ~LocalServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (out_ >= 0) close(out_);
  }
  bool Ready() const { return gamePort > 0 && httpPort > 0; }
  std::string GameAddress() const { return "127.0.0.1:" + std::to_string(gamePort); }
  std::string Centre() const { return "http://127.0.0.1:" + std::to_string(httpPort) + "/"; }

  int gamePort = 0;
  int httpPort = 0;

private:
  std::string bin_;
  pid_t pid_ = -1;
  int out_ = -1;
};

}  // namespace testsupport
