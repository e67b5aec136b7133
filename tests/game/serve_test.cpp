// One session over a socket pair, as zvgame serves the helper: plain and as telnet, ended by
// the player's quit or by the peer closing.
#include "game/serve.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace game {
namespace {

std::string ReadToEnd(int fd) {
  std::string all;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) all.append(buf, n);
  return all;
}

TEST(Serve, SessionOverASocketPair) {
  const Universe u = Generate(3, 100);
  const struct {
    bool telnet;
    std::string keys;
    bool close_early;
    ServeEnd end;
  } cases[] = {
      {false, "D", true, ServeEnd::kPeerClosed},
      {false, "\rQ", false, ServeEnd::kQuit},
      {true,
       std::string("\xff\xfd\x01"
                   "?\r\0Q",
                   7),
       false, ServeEnd::kQuit},
  };
  for (const auto& c : cases) {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ServeEnd end = ServeEnd::kError;
    std::thread game([&] {
      end = ServeSession(u, SessionOptions{}, fds[1], fds[1], c.telnet);
      close(fds[1]);
    });
    ASSERT_TRUE(WriteAll(fds[0], c.keys));
    if (c.close_early) shutdown(fds[0], SHUT_WR);
    std::string got = ReadToEnd(fds[0]);
    game.join();
    close(fds[0]);
    EXPECT_EQ(end, c.end) << c.keys;
    EXPECT_EQ(got.rfind("\xff\xfb\x01\xff\xfb\x03", 0) == 0, c.telnet) << "telnet offer";
    EXPECT_EQ(got.find("Returning to") != std::string::npos, c.end == ServeEnd::kQuit);
  }
}

}  // namespace
}  // namespace game
