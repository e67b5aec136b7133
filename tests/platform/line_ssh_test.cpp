// The SSH line's address: user, host and port from ssh://[user@]host[:port], and what is refused.
#include <gtest/gtest.h>

#include "platform/line.h"

namespace {

// LineParseSsh splits an address into user, host and port. The first table lists accepted forms
// with the parts expected, the second lists refused ones. An empty user and port 0 stand for parts
// the address does not give. Brackets around an IPv6 host are removed.
TEST(LineParseSshTest, ReadsUserHostAndPort) {
  struct Case {
    const char* where;
    const char* user;
    const char* host;
    int port;
  } cases[] = {
      {"ssh://bbs.example", "", "bbs.example", 0},
      {"ssh://bbs.example:2222", "", "bbs.example", 2222},
      {"ssh://sysop@bbs.example", "sysop", "bbs.example", 0},
      {"ssh://sysop@127.0.0.1:65535", "sysop", "127.0.0.1", 65535},
      {"ssh://me@home@bbs.example:1", "me@home", "bbs.example", 1},  // the last @ ends the user
      {"ssh://[::1]", "", "::1", 0},
      {"ssh://guest@[fe80::1]:2022", "guest", "fe80::1", 2022},
  };
  for (const Case& c : cases) {
    SshTarget t;
    std::string error;
    ASSERT_TRUE(LineParseSsh(c.where, &t, &error)) << c.where << ": " << error;
    EXPECT_EQ(t.user, c.user) << c.where;
    EXPECT_EQ(t.host, c.host) << c.where;
    EXPECT_EQ(t.port, c.port) << c.where;
  }
}

TEST(LineParseSshTest, RefusesWhatIsNoAddress) {
  // Port 0 and 65536 lie just outside the valid range. "0000022000" is refused although its value,
  // 22000, would fit. "::1" without brackets is refused, as its colons cannot be told from the one
  // before a port.
  for (const char* where :
       {"ssh://", "ssh://@host", "ssh://user@", "ssh://host:", "ssh://host:0", "ssh://host:65536",
        "ssh://host:22x", "ssh://host:-1", "ssh://host:0000022000", "ssh://::1", "ssh://[::1",
        "ssh://[::1]22", "ssh://[::1]:", "ssh://[]:22", "ssh://host/path", "ssh://a host",
        "telnet://host", "host:22"}) {
    SshTarget t;
    // The marker shows that a refused address leaves the caller's target as it was.
    t.host = "unchanged";
    std::string error;
    EXPECT_FALSE(LineParseSsh(where, &t, &error)) << where;
    EXPECT_FALSE(error.empty()) << where;
    EXPECT_EQ(t.host, "unchanged") << where;
  }
}

}  // namespace
