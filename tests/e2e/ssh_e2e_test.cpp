// The helper over SSH against a real OpenSSH server that each test starts on 127.0.0.1, with a
// host key, the player's key and a forced command running the practice game, all in a scratch
// folder that is also the player's home: a first visit that is asked about the host, plays,
// trades and quits; the refusals (the host not trusted, by any answer but yes or with no room for
// its key, a changed host key or one of another type, a wrong password, a key the server does not
// know, no server), each with its message and exit code and the data file left as it was; the
// game's end and a signal at the password prompt.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tmux_support.h"

namespace {

const std::string kBin = std::string(ZVH_BINARY_DIR) + "/bin/";
const char kSshd[] = "/usr/sbin/sshd";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

// Which of the texts occur in the memory of process pid (read through /proc/PID/mem), each with
// the first mapping that holds it. The sanitizers' shadow (huge and sparse) is passed over.
std::map<std::string, std::string> MemoryHolding(pid_t pid, const std::vector<std::string>& texts) {
  std::map<std::string, std::string> found;
  size_t longest = 0;
  std::vector<bool> starts(1 << 16);  // the texts' first two bytes: most places start none
  for (const std::string& t : texts) {
    longest = std::max(longest, t.size());
    starts[static_cast<uint8_t>(t[0]) << 8 | static_cast<uint8_t>(t[1])] = true;
  }
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream maps(proc + "/maps");
  std::ifstream mem(proc + "/mem", std::ios::binary);
  std::string line;
  std::vector<char> chunk;
  while (std::getline(maps, line)) {
    unsigned long from = 0, to = 0;
    char perms[5] = {};
    if (sscanf(line.c_str(), "%lx-%lx %4s", &from, &to, perms) != 3 || perms[0] != 'r') continue;
    if (to - from > (1ul << 30) || line.find("[vvar]") != std::string::npos) continue;
    constexpr unsigned long kChunk = 1 << 20;
    for (unsigned long at = from; at < to; at += kChunk) {
      // Chunks overlap by the longest text, so that no occurrence is cut in two.
      const unsigned long len = std::min(kChunk + longest, to - at);
      chunk.resize(len);
      mem.clear();
      mem.seekg(static_cast<std::streamoff>(at));
      if (!mem.read(chunk.data(), static_cast<std::streamsize>(len))) continue;
      for (size_t i = 0; i + 1 < len; i++) {
        const unsigned pair =
            static_cast<uint8_t>(chunk[i]) << 8 | static_cast<uint8_t>(chunk[i + 1]);
        if (!starts[pair]) continue;
        for (const std::string& t : texts)
          if (!found.count(t) && i + t.size() <= len && memcmp(&chunk[i], t.data(), t.size()) == 0)
            found[t] = line;
      }
    }
  }
  return found;
}

// The last line of the screen that holds anything.
std::string LastLine(const std::string& screen) {
  size_t end = screen.find_last_not_of(" \n");
  if (end == std::string::npos) return "";
  size_t start = screen.rfind('\n', end);
  return screen.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1));
}

class SshE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kSshd, X_OK) != 0) GTEST_SKIP() << "no OpenSSH server (" << kSshd << ")";
    char tmpl[] = "/tmp/zvh-ssh-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    home_ = dir_ + "/home";
    ASSERT_EQ(mkdir(home_.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((home_ + "/.ssh").c_str(), 0700), 0);
    for (const char* f : {"EXAMPLE.CFG", "EXAMPLE.ZVH"}) {
      std::string name = std::string(f) == "EXAMPLE.CFG" ? "ZVHELP.CFG" : f;
      std::ofstream(dir_ + "/" + name, std::ios::binary)
          << Read(std::string(ZVH_SOURCE_DIR) + "/" + f);
    }
    data_before_ = Read(dir_ + "/EXAMPLE.ZVH");
    ASSERT_FALSE(data_before_.empty());
    for (const char* key : {"host", "other_host", "home/.ssh/id_ed25519", "stranger"})
      Shell("ssh-keygen -q -t ed25519 -N '' -C test -f '" + dir_ + "/" + key + "'");
    ASSERT_TRUE(Exists(dir_ + "/home/.ssh/id_ed25519.pub"));
    user_ = getpwuid(getuid())->pw_name;
    port_ = FreePort();
    ASSERT_GT(port_, 0);
    // The forced command notes the game's process, so that a test knows whether it ever ran.
    std::ofstream(dir_ + "/game.sh")
        << "#!/bin/sh\necho $$ > '" << dir_ << "/game.pid'\nexec " << kBin << "zvgame --stdio\n";
    chmod((dir_ + "/game.sh").c_str(), 0755);
  }

  void TearDown() override {
    pane_.reset();
    if (Exists(dir_ + "/agent.pid")) kill(atoi(Read(dir_ + "/agent.pid").c_str()), SIGTERM);
    if (sshd_pid_ > 0) kill(sshd_pid_, SIGTERM);
    if (Exists(dir_ + "/game.pid")) kill(atoi(Read(dir_ + "/game.pid").c_str()), SIGKILL);
    if (!dir_.empty()) Shell("rm -rf '" + dir_ + "'");
  }

  // The server on 127.0.0.1:port_, taking the given public key, and passwords when asked to.
  void StartServer(const std::string& authorized_key, bool passwords) {
    Shell("cp '" + dir_ + "/" + authorized_key + ".pub' '" + dir_ + "/authorized_keys'");
    std::ofstream(dir_ + "/sshd_config")
        << "Port " << port_ << "\nListenAddress 127.0.0.1\nHostKey " << dir_ << "/host\n"
        << "PidFile " << dir_ << "/sshd.pid\nAuthorizedKeysFile " << dir_ << "/authorized_keys\n"
        << "UsePAM no\nStrictModes no\nPermitRootLogin yes\nKbdInteractiveAuthentication no\n"
        << "PasswordAuthentication " << (passwords ? "yes" : "no") << "\n"
        << "ForceCommand " << dir_ << "/game.sh\n";
    // Run as root, sshd wants its privilege separation folder; the package leaves that to the
    // service manager.
    if (geteuid() == 0) mkdir("/run/sshd", 0755);
    Shell(std::string(kSshd) + " -f '" + dir_ + "/sshd_config' -D -e > '" + dir_ +
          "/sshd.log' 2>&1 </dev/null & echo $! > '" + dir_ + "/sshd.server'");
    sshd_pid_ = atoi(Read(dir_ + "/sshd.server").c_str());
    for (int i = 0;
         i < 250 && Read(dir_ + "/sshd.log").find("Server listening") == std::string::npos; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(Read(dir_ + "/sshd.log").find("Server listening"), std::string::npos)
        << Read(dir_ + "/sshd.log");
  }

  // known_hosts naming this server with the given host key.
  void Trust(const std::string& host_key) {
    std::string pub = Read(dir_ + "/" + host_key + ".pub");
    std::ofstream(home_ + "/.ssh/known_hosts") << KnownName() << " " << pub;
  }
  std::string KnownName() const { return "[127.0.0.1]:" + std::to_string(port_); }
  std::string Url(bool with_user) const {
    return "ssh://" + (with_user ? user_ + "@" : "") + "127.0.0.1:" + std::to_string(port_);
  }

  // The helper in its own terminal, the player's home in the scratch folder and no agent
  // unless one is named.
  TmuxPane& StartHelper(const std::string& line_args, const std::string& agent = "") {
    std::string env = agent.empty() ? "env -u SSH_AUTH_SOCK" : "env SSH_AUTH_SOCK=" + agent;
    pane_ = std::make_unique<TmuxPane>(dir_, "sh -c 'echo $$ > helper.pid; exec " + env +
                                                 " HOME=" + home_ + " " + line_args + "'");
    return *pane_;
  }

  void Quit(TmuxPane& pane) {
    pane.Type("/q");
    int status = -1;
    ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
    EXPECT_EQ(status, 0);
  }

  void ReachGame(TmuxPane& pane) {
    ASSERT_TRUE(pane.WaitFor("Devices           :")) << pane.Screen();
    pane.Key("Enter");
    ASSERT_TRUE(pane.WaitFor("Sector(s) :")) << pane.Screen();
  }

  // After the open failed: the reason stays on the screen, a key ends the helper with 1.
  void ExpectRefused(TmuxPane& pane, const std::string& message) {
    ASSERT_TRUE(pane.WaitFor("Press any key to exit.", 15000)) << pane.Screen();
    EXPECT_NE(pane.Screen().find(message), std::string::npos) << pane.Screen();
    pane.Key("Enter");
    int status = -1;
    ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
    EXPECT_EQ(status, 1);
    EXPECT_NE(pane.Screen().find(message), std::string::npos) << "on the normal screen\n"
                                                              << pane.Screen();
    EXPECT_EQ(Read(dir_ + "/EXAMPLE.ZVH"), data_before_) << "the data file as it was";
  }

  std::string dir_, home_, user_, data_before_;
  int port_ = 0;
  pid_t sshd_pid_ = -1;
  std::unique_ptr<TmuxPane> pane_;
};

TEST_F(SshE2E, FirstVisitAsksAboutTheHostThenPlaysTradesAndQuits) {
  StartServer("home/.ssh/id_ed25519", false);
  // The line named in the environment, the user left to default to the login name.
  TmuxPane& pane = StartHelper("ZVH_LINE=" + Url(false) + " " + kBin + "zvhelp 1");
  ASSERT_TRUE(pane.WaitFor("The authenticity of host '" + KnownName() + "' can't be established."))
      << pane.Screen();
  std::string fingerprint = Shell("ssh-keygen -lf '" + dir_ + "/host.pub' | cut -d' ' -f2");
  fingerprint.pop_back();
  EXPECT_NE(pane.Screen().find("ED25519 key fingerprint is " + fingerprint + "."),
            std::string::npos)
      << pane.Screen();
  pane.Type("maybe");
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitFor("Please type 'yes' or 'no':")) << pane.Screen();
  pane.Type("yes");
  pane.Key("Enter");
  ReachGame(pane);
  EXPECT_EQ(Read(home_ + "/.ssh/known_hosts").find(KnownName() + " ssh-ed25519 "), 0u)
      << Read(home_ + "/.ssh/known_hosts");

  // Sector 1 sells what sector 255 buys: the shuttle trades, and SPACE stops it.
  pane.Type("/255t");
  ASSERT_TRUE(pane.WaitFor("Agreed, 50 units")) << pane.Screen();
  ASSERT_TRUE(pane.WaitFor("Press SPACE BAR now to stop trading.")) << pane.Screen();
  pane.Key("Space");
  for (int i = 0; i < 200 && LastLine(pane.Screen()) != "Command?"; i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(LastLine(pane.Screen()), "Command?") << pane.Screen();
  pane.Type("/q");
  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(status, 0);
  EXPECT_NE(pane.Screen().find("The connection to the game closes with the helper."),
            std::string::npos)
      << pane.Screen();
  EXPECT_NE(Read(dir_ + "/EXAMPLE.ZVH"), data_before_) << "the ports seen are stored";
  EXPECT_NE(Read(dir_ + "/sshd.log").find("Accepted publickey for " + user_), std::string::npos);
  // The session is closed: the game behind it ends.
  pid_t game = atoi(Read(dir_ + "/game.pid").c_str());
  for (int i = 0; i < 100 && game > 0 && kill(game, 0) == 0; i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_NE(kill(game, 0), 0) << "the game still runs";
}

enum class Host { kUnknown, kTrusted, kChanged, kOtherType, kUnwritable };

struct Refusal {
  const char* name;
  bool server = true;  // false: nothing listens on the port
  Host host = Host::kTrusted;
  const char* authorized = "home/.ssh/id_ed25519";
  bool passwords = false;
  const char* question = nullptr;  // asked, and answered with `answer`, `times` times
  const char* answer = nullptr;
  const char* key = "Enter";  // pressed after the answer
  int times = 0;
  const char* message = nullptr;
  bool reaches_auth = false;  // the server hears a log-in attempt
};

void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.name;
}

class SshRefusalE2E : public SshE2E, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SshRefusalE2E, EndsWithItsMessageAndTheDataFileAsItWas) {
  const Refusal& r = GetParam();
  if (r.server) StartServer(r.authorized, r.passwords);
  if (r.host == Host::kTrusted) Trust("host");
  if (r.host == Host::kChanged) Trust("other_host");
  if (r.host == Host::kOtherType) {
    Shell("ssh-keygen -q -t ecdsa -N '' -C test -f '" + dir_ + "/ecdsa_host'");
    Trust("ecdsa_host");
  }
  if (r.host == Host::kUnwritable)
    Shell("ln -s '" + dir_ + "/no/such/folder' '" + home_ + "/.ssh/known_hosts'");
  const std::string known_before = Read(home_ + "/.ssh/known_hosts");
  TmuxPane& pane = StartHelper(kBin + "zvhelp --line " + Url(true) + " 1");
  for (int k = 1; k <= r.times; k++) {
    for (int i = 0; i < 200 && Count(pane.Screen(), r.question) < static_cast<size_t>(k); i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(Count(pane.Screen(), r.question), static_cast<size_t>(k)) << pane.Screen();
    if (*r.answer) pane.Type(r.answer);
    if (r.passwords) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      EXPECT_EQ(pane.Screen().find(r.answer), std::string::npos) << "a password is not shown";
    }
    pane.Key(r.key);
  }
  ExpectRefused(pane, r.message);
  EXPECT_EQ(pane.Screen().find("wrong-secret"), std::string::npos) << pane.Screen();
  EXPECT_EQ(Read(home_ + "/.ssh/known_hosts"), known_before);
  EXPECT_FALSE(Exists(dir_ + "/game.pid")) << "the game never started";
  std::string log = Read(dir_ + "/sshd.log");
  bool attempted = log.find("Failed ") != std::string::npos ||
                   log.find("Accepted ") != std::string::npos ||
                   log.find("authenticating user") != std::string::npos;
  EXPECT_EQ(attempted, r.reaches_auth) << log;
  if (r.passwords) {
    EXPECT_EQ(Count(log, "Failed password for"), 3u) << log;
  }
}

Refusal Case(const char* name) {
  Refusal r;
  r.name = name;
  return r;
}

std::vector<Refusal> Refusals() {
  std::vector<Refusal> list;
  Refusal r = Case("UnknownHostAnsweredNo");
  r.host = Host::kUnknown;
  r.question = "Are you sure you want to continue connecting (yes/no)?";
  r.answer = "no";
  r.times = 1;
  r.message = "Host key verification failed:";
  list.push_back(r);
  // The answer is read as OpenSSH reads it, whatever its case; ESC is no answer, which is no.
  r.name = "UnknownHostAnsweredNoInCapitals";
  r.answer = "NO";
  list.push_back(r);
  r.name = "UnknownHostQuestionEscaped";
  r.answer = "";
  r.key = "Escape";
  list.push_back(r);
  // A host accepted whose key cannot be kept is not connected to.
  r.name = "UnknownHostWhoseKeyCannotBeKept";
  r.host = Host::kUnwritable;
  r.answer = "yes";
  r.key = "Enter";
  r.message = "cannot add the host key to ~/.ssh/known_hosts:";
  list.push_back(r);
  r = Case("ChangedHostKey");
  r.host = Host::kChanged;
  r.message = "the host key has CHANGED.";
  list.push_back(r);
  r = Case("HostKnownWithAKeyOfAnotherType");
  r.host = Host::kOtherType;
  r.message = "holds a key of another type";
  list.push_back(r);
  r = Case("WrongPassword");
  r.authorized = "stranger";
  r.passwords = true;
  r.question = "'s password:";
  r.answer = "wrong-secret";
  r.times = 3;
  r.message = "Permission denied (publickey,password).";
  r.reaches_auth = true;
  list.push_back(r);
  r = Case("KeyNotAuthorized");
  r.authorized = "stranger";
  r.message = "Permission denied (publickey).";
  r.reaches_auth = true;
  list.push_back(r);
  r = Case("NoServer");
  r.server = false;
  r.message = "cannot connect:";
  list.push_back(r);
  return list;
}

INSTANTIATE_TEST_SUITE_P(Cases, SshRefusalE2E, ::testing::ValuesIn(Refusals()),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                           return std::string(info.param.name);
                         });

// The agent's keys come before the keys in ~/.ssh; a key of those behind a passphrase asks for
// it, without echo.
TEST_F(SshE2E, LogsInWithTheAgentFirstThenAKeyBehindAPassphrase) {
  const std::string key = home_ + "/.ssh/id_ed25519";
  Shell("rm -f '" + key + "' '" + key + ".pub' && ssh-keygen -q -t ed25519 -N 'open sesame' " +
        "-C test -f '" + key + "'");
  StartServer("home/.ssh/id_ed25519", false);
  Trust("host");
  TmuxPane& first = StartHelper(kBin + "zvhelp --line " + Url(true) + " 1");
  ASSERT_TRUE(first.WaitFor("Enter passphrase for your key in ~/.ssh:")) << first.Screen();
  first.Type("open sesame");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(first.Screen().find("open sesame"), std::string::npos) << first.Screen();
  first.Key("Enter");
  ReachGame(first);
  Quit(first);

  const std::string agent = dir_ + "/agent.sock";
  Shell("ssh-agent -D -a '" + agent + "' >/dev/null 2>&1 </dev/null & echo $! > '" + dir_ +
        "/agent.pid'");
  for (int i = 0; i < 100 && !Exists(agent); i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Shell("SSH_AUTH_SOCK='" + agent + "' ssh-add -q '" + dir_ + "/stranger' 2>&1");
  Shell("cat '" + dir_ + "/stranger.pub' >> '" + dir_ + "/authorized_keys'");
  TmuxPane& second = StartHelper(kBin + "zvhelp --line " + Url(true) + " 1", agent);
  ReachGame(second);
  EXPECT_EQ(second.Screen().find("passphrase"), std::string::npos) << "the agent's key came first";
  Quit(second);
  EXPECT_EQ(Count(Read(dir_ + "/sshd.log"), "Accepted publickey for " + user_), 2u);
}

// What the player typed as a secret leaves the helper's memory once it has been used (key
// queue, line reader, the answers handed to libssh): a passphrase that logged in, and three
// passwords that were refused. (The memory reader is checked on a text the helper holds for
// good, its own prompt.)
class SshSecretE2E : public SshE2E {
 protected:
  // No piece of a secret as long as kPiece is left: a buffer given back half full holds one.
  void ExpectForgotten(const std::vector<std::string>& secrets, const std::string& held) {
    constexpr size_t kPiece = 10;
    std::vector<std::string> pieces = {held};
    for (const std::string& secret : secrets)
      for (size_t at = 0; at + kPiece <= secret.size(); at++)
        pieces.push_back(secret.substr(at, kPiece));
    const pid_t helper = atoi(Read(dir_ + "/helper.pid").c_str());
    std::map<std::string, std::string> found = MemoryHolding(helper, pieces);
    ASSERT_EQ(found.count(held), 1u) << "the memory could not be read";
    found.erase(held);
    for (const auto& [piece, where] : found) ADD_FAILURE() << piece << " is still in " << where;
  }
};

TEST_F(SshSecretE2E, APassphraseThatLoggedIn) {
  const std::string secret = "Zq7-tortoise-lantern-81-quince-marble-06";
  const std::string key = home_ + "/.ssh/id_ed25519";
  Shell("rm -f '" + key + "' '" + key + ".pub' && ssh-keygen -q -t ed25519 -N '" + secret +
        "' -C test -f '" + key + "'");
  StartServer("home/.ssh/id_ed25519", false);
  Trust("host");
  TmuxPane& pane = StartHelper(kBin + "zvhelp --line " + Url(true) + " 1");
  ASSERT_TRUE(pane.WaitFor("Enter passphrase for your key in ~/.ssh:")) << pane.Screen();
  pane.Type(secret);
  pane.Key("Enter");
  ReachGame(pane);
  ExpectForgotten({secret}, "Enter passphrase for your key");
  Quit(pane);
}

TEST_F(SshSecretE2E, ThreePasswordsThatWereRefused) {
  const std::vector<std::string> secrets = {"Kx4-walrus-meadow-19", "Kx4-walrus-meadow-20",
                                            "Jp2-harbour-pepper-55"};
  StartServer("stranger", true);
  Trust("host");
  TmuxPane& pane = StartHelper(kBin + "zvhelp --line " + Url(true) + " 1");
  const std::string prompt = user_ + "@127.0.0.1's password:";
  for (size_t i = 0; i < secrets.size(); i++) {
    for (int k = 0; k < 300 && Count(pane.Screen(), prompt) <= i; k++)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(Count(pane.Screen(), prompt), i + 1) << pane.Screen();
    pane.Type(secrets[i]);
    pane.Key("Enter");
  }
  ASSERT_TRUE(pane.WaitFor("Press any key to exit.", 15000)) << pane.Screen();
  ExpectForgotten(secrets, "'s password: ");
  pane.Key("Enter");
}

// ~/.ssh/config is read as OpenSSH reads it, and what the address names beats it.
TEST_F(SshE2E, TheSshConfigurationFillsInWhatTheAddressLeavesOut) {
  StartServer("home/.ssh/id_ed25519", false);
  Trust("host");
  std::ofstream(home_ + "/.ssh/config")
      << "Host zvh-bbs\n  HostName 127.0.0.1\n  Port " << port_ << "\n  User " << user_
      << "\nHost 127.0.0.1\n  Port 9\n  User nobody-here\n";
  for (const std::string& where : {std::string("ssh://zvh-bbs"), Url(true)}) {
    TmuxPane& pane = StartHelper(kBin + "zvhelp --line " + where + " 1");
    ReachGame(pane);
    Quit(pane);
  }
  EXPECT_EQ(Count(Read(dir_ + "/sshd.log"), "Accepted publickey for " + user_), 2u);
}

TEST_F(SshE2E, TheGameEndingClosesTheLine) {
  StartServer("home/.ssh/id_ed25519", false);
  Trust("host");
  TmuxPane& pane = StartHelper(kBin + "zvhelp --line " + Url(true) + " 1");
  ReachGame(pane);
  kill(atoi(Read(dir_ + "/game.pid").c_str()), SIGKILL);
  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(status, 0);
  EXPECT_NE(pane.Screen().find("The game's line has closed."), std::string::npos) << pane.Screen();
  EXPECT_NE(Read(dir_ + "/EXAMPLE.ZVH"), data_before_) << "the session is saved";
}

TEST_F(SshE2E, ASignalAtThePasswordPromptEndsTheHelper) {
  StartServer("stranger", true);
  Trust("host");
  TmuxPane& pane = StartHelper(kBin + "zvhelp --line " + Url(true) + " 1");
  ASSERT_TRUE(pane.WaitFor(user_ + "@127.0.0.1's password:")) << pane.Screen();
  kill(atoi(Read(dir_ + "/helper.pid").c_str()), SIGTERM);
  int status = -1;
  ASSERT_TRUE(pane.Exited(&status)) << pane.Screen();
  EXPECT_EQ(status, 0);
  EXPECT_NE(pane.Screen().find("The helper was told to end."), std::string::npos) << pane.Screen();
  EXPECT_EQ(Count(Read(dir_ + "/sshd.log"), "Failed password"), 0u) << "no password was sent";
}

}  // namespace
