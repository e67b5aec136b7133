// The telnet line through the driver, against a loopback server thread that plays a BBS:
// it negotiates, asks for the terminal type, sends data with IAC IAC and CR NUL, and records
// every byte the helper sends back.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "comm/async.h"

namespace {

const char IAC = '\xFF', SB = '\xFA', SE = '\xF0', WILL = '\xFB', DO = '\xFD';
const char BINARY = 0, ECHO_ = 1, SGA = 3, STATUS = 5, TTYPE = 24, NAWS = 31, NEW_ENVIRON = 39;

// Built from a list because the sequences hold zero bytes, such as BINARY, at which a C string
// would end.
std::string Seq(std::initializer_list<char> bytes) {
  return std::string(bytes);
}

// One connection: a script of (send this, then wait until the peer has sent that) steps.
class FakeBbs {
 public:
  // An empty await is found at once, so the script moves on without reading.
  struct Step {
    std::string send;
    std::string await;
  };
  // Binds port 0, so the system picks a free port, which getsockname reads back. Listening starts
  // here, before the thread runs, so the helper can connect even if accept has not been reached
  // yet.
  FakeBbs() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listener_, 1);
    socklen_t len = sizeof a;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~FakeBbs() {
    // Joined before the close because Serve uses listener_. A script that was started needs a
    // connection, since accept waits without a time limit.
    if (thread_.joinable()) thread_.join();
    close(listener_);
  }
  std::string Where() const { return "127.0.0.1:" + std::to_string(port_); }
  // With hang_up the server closes after its steps; otherwise it waits for the helper to.
  void Run(std::vector<Step> steps, bool hang_up = false) {
    // The steps are copied into the thread, which outlives this call. Run may be called again only
    // after Received has joined the thread.
    thread_ = std::thread([this, steps, hang_up] { Serve(steps, hang_up); });
  }
  // Everything the helper sent; call after the helper closed the line.
  std::string Received() {
    // The thread fills received_ without a lock, so the join must come before the read. It also
    // limits this to one call for each Run.
    thread_.join();
    return received_;
  }
  // True if a connection came and each await was seen. Like received_, it is settled only once the
  // thread has been joined.
  bool Completed() const { return completed_; }

 private:
  void Serve(const std::vector<Step>& steps, bool hang_up) {
    int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) return;
    completed_ = true;
    for (const Step& s : steps) {
      if (!s.send.empty()) send(fd, s.send.data(), s.send.size(), MSG_NOSIGNAL);
      // A missed await marks the script as incomplete but does not stop it; the later steps are
      // still sent.
      if (!ReadUntil(fd, s.await)) completed_ = false;
    }
    // Collects the replies that come after the last step. The result is ignored, so this wait does
    // not affect completed_.
    if (!hang_up) ReadUntil(fd, std::string(1, '\x01') + "never");  // until the helper hangs up
    close(fd);
  }
  // Reads until want has been seen after what was seen before (or EOF / 5 s guard).
  bool ReadUntil(int fd, const std::string& want) {
    // The search runs over the whole stored text from searched_, so a match split between two recv
    // calls is still found. The 5 s limit applies to each silence, not to the whole wait.
    while (received_.find(want, searched_) == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) return false;
      char buf[256];
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return false;
      received_.append(buf, static_cast<size_t>(n));
    }
    // Moves past the match, so a later step awaiting the same bytes needs them to be sent again.
    searched_ = received_.find(want, searched_) + want.size();
    return true;
  }

  int listener_;
  int port_ = 0;
  std::thread thread_;
  std::string received_;
  size_t searched_ = 0;
  bool completed_ = false;
};

class Telnet : public ::testing::Test {
 protected:
  void SetUp() override { AsyncInitX(0); }
  void TearDown() override {
    AsyncInitX(0);
    // The address is global and would otherwise still name this test's server in the next test.
    AsyncLineWhere.clear();
  }
  // Asks the driver first and polls the socket only when it has nothing, because bytes already
  // taken off the socket would not wake poll. After 5 s of silence it returns what it has, and the
  // caller's comparison fails.
  std::string ReceiveUntil(size_t want) {
    std::string got;
    char c;
    int r;
    while (got.size() < want) {
      if ((r = Async_Receive(0, &c)) != 0) {
        EXPECT_EQ(r, 1);
        got.push_back(c);
        continue;
      }
      pollfd p{AsyncLine(0)->Fd(), POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) break;
    }
    return got;
  }
  FakeBbs bbs;
};

TEST_F(Telnet, OnlyTheGamesDataArrivesAndTheAnswersGoBack) {
  const std::string nvt_data = std::string("Hi") + IAC + IAC + "x\r" + '\0' + "y\r\n";
  bbs.Run({
      {Seq({IAC, DO, TTYPE, IAC, DO, NAWS, IAC, WILL, ECHO_, IAC, WILL, SGA, IAC, DO, NEW_ENVIRON,
            IAC, WILL, STATUS}),
       Seq({IAC, WILL, TTYPE})},
      {Seq({IAC, SB, TTYPE, 1, IAC, SE}), Seq({IAC, SB, TTYPE, 0}) + "ANSI" + Seq({IAC, SE})},
      {nvt_data, ""},
  });
  AsyncLineWhere = bbs.Where();
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  // Eleven bytes shrink to eight: FF FF becomes one FF, and the NUL after the first CR goes, while
  // CR LF stays whole.
  EXPECT_EQ(ReceiveUntil(8), std::string("Hi\xFFx\ry\r\n"));
  EXPECT_EQ(Async_Send(0, '\xFF'), 0);
  EXPECT_EQ(Async_Send(0, '\r'), 0);
  EXPECT_EQ(Async_Send(0, 'n'), 0);
  // The server is waiting for this hang-up; without it Received would block until the 5 s guard.
  AsyncCloseX(0);

  std::string got = bbs.Received();
  EXPECT_TRUE(bbs.Completed());
  // Each answer is searched for anywhere in the stream, so their order is not checked. The NAWS
  // sizes are two bytes each, high byte first.
  const std::pair<const char*, std::string> answers[] = {
      {"WILL TTYPE", Seq({IAC, WILL, TTYPE})},
      {"TTYPE IS ANSI", Seq({IAC, SB, TTYPE, 0}) + "ANSI" + Seq({IAC, SE})},
      {"WILL NAWS", Seq({IAC, WILL, NAWS})},
      {"NAWS 80x25", Seq({IAC, SB, NAWS, 0, 80, 0, 25, IAC, SE})},
      {"DO ECHO", Seq({IAC, DO, ECHO_})},
      {"DO SGA", Seq({IAC, DO, SGA})},
      {"WONT NEW-ENVIRON", Seq({IAC, '\xFC', NEW_ENVIRON})},
      {"DONT STATUS", Seq({IAC, '\xFE', STATUS})},
      {"offers BINARY", Seq({IAC, WILL, BINARY, IAC, DO, BINARY})},
      {"FF doubled, CR NUL", Seq({IAC, IAC, '\r', '\0', 'n'})},
  };
  for (const auto& a : answers) EXPECT_NE(got.find(a.second), std::string::npos) << a.first;
}

TEST_F(Telnet, BinaryKeepsCrNulBothWays) {
  bbs.Run({
      {Seq({IAC, WILL, BINARY, IAC, DO, BINARY}) + "a\r" + '\0' + "b", ""},
  });
  AsyncLineWhere = bbs.Where();
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  // The length is given because the literal holds a NUL.
  EXPECT_EQ(ReceiveUntil(4), std::string("a\r\0b", 4));
  EXPECT_EQ(Async_Send(0, '\r'), 0);
  EXPECT_EQ(Async_Send(0, 'z'), 0);
  AsyncCloseX(0);
  EXPECT_NE(bbs.Received().find("\rz"), std::string::npos);
}

TEST_F(Telnet, PeerHangingUpIsGoneOnceItsDataIsRead) {
  bbs.Run({{"bye", ""}}, true);
  AsyncLineWhere = bbs.Where();
  ASSERT_EQ(AsyncOpenX(0, 2400, 'N', 8, 1, 100, 0), 1) << AsyncOpenError();
  // Joining here means the server has already closed before the first read, so "bye" must survive
  // the hang-up.
  bbs.Received();
  EXPECT_EQ(ReceiveUntil(3), "bye");
  char c;
  // A lost peer reads as 0, just like a quiet line; only Gone tells them apart.
  EXPECT_EQ(Async_Receive(0, &c), 0);
  EXPECT_TRUE(AsyncLine(0)->Gone());
  EXPECT_EQ(Async_Send(0, 'x'), -1);
}

}  // namespace
