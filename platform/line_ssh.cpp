// An SSH session to a BBS, through libssh: a shell channel on an 80x25 "ansi" pseudo-terminal.
//
// Connecting, the host-key check and authentication run in libssh's blocking mode (its own
// poll, with a time-out); after that the session is non-blocking and the waits poll its socket.
// libssh may have taken channel data off the socket already (while flushing a key, or when the
// caller had no room): then Fd() gives an always-readable eventfd instead, so a wait never sleeps
// on bytes that are already here.
//
// The host key must match ~/.ssh/known_hosts; an unknown host is added only when the player says
// yes, and a changed key ends the connection before anything is sent. Authentication goes as
// OpenSSH's: the agent and the keys in ~/.ssh, then keyboard-interactive, then the password,
// typed through the ask function and wiped once used. ~ is $HOME (libssh itself would take the
// passwd entry, which the player cannot point elsewhere). ~/.ssh/config is read first, so that
// the user and port the address names win over it.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include <libssh/callbacks.h>
#include <libssh/libssh.h>

#include "platform/clock.h"
#include "platform/line.h"
#include "platform/waitinput.h"

namespace {

constexpr size_t kChunk = 1024;
constexpr long kTimeoutS = 10;
constexpr long kCloseTimeoutS = 2;
constexpr int kTries = 3;  // as OpenSSH's NumberOfPasswordPrompts

// Uses explicit_bzero because a compiler may drop a plain memset on memory that is not read again.
void Wipe(std::string* s) {
  if (!s->empty()) explicit_bzero(&(*s)[0], s->size());
  s->clear();
}

// The key's type as OpenSSH names it in its questions: ED25519, RSA, ECDSA.
std::string KeyTypeName(ssh_key key) {
  const char* name = ssh_key_type_to_char(ssh_key_type(key));
  std::string t = name ? name : "unknown";
  // "ssh-rsa" becomes "RSA" and "ecdsa-sha2-nistp256" becomes "ECDSA", without the curve.
  if (t.compare(0, 4, "ssh-") == 0) t = t.substr(4);
  if (t.compare(0, 5, "ecdsa") == 0) t = "ecdsa";
  for (char& c : t) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return t;
}

// After keyboard-interactive, kDenied lets Authenticate go on to the password; kGivenUp, an
// unanswered question, and kError end the log-in at once.
enum class Auth { kDone, kDenied, kGivenUp, kError };

class SshLine : public Line {
 public:
  // A constructor cannot return a failure, so Open checks both the session and the eventfd before
  // using them.
  SshLine(const SshTarget& t, LineAsk ask) : target_(t), ask_(std::move(ask)) {
    session_ = ssh_new();
    wake_fd_ = eventfd(1, EFD_CLOEXEC | EFD_NONBLOCK);  // never read: always readable
  }
  ~SshLine() override {
    Close(false);
    if (wake_fd_ >= 0) close(wake_fd_);
  }

  bool Open(std::string* error);

  int Fd() const override;
  size_t Read(LineByte* out, size_t max) override;
  int Send(uint8_t c, int timeout_ms) override;
  bool Gone() const override { return gone_; }
  // The session cannot outlive the program: both closes end it.
  void Close(bool full) override;
  std::string Describe() const override { return name_; }

 private:
  bool Fail(std::string* error, const std::string& why);
  bool CheckHostKey(std::string* error);
  Auth Authenticate();
  Auth KeyboardInteractive();
  Auth Password();
  std::string Methods() const;
  void UpdatePending();
  // Static because libssh calls it through a plain C function pointer; self is the userdata that
  // Open sets to this object.
  static int Passphrase(const char* prompt, char* buf, size_t len, int echo, int verify,
                        void* self);

  SshTarget target_;
  LineAsk ask_;
  std::string name_;    // ssh://user@host:port
  std::string known_;   // the host as known_hosts names it
  std::string denied_;  // said before the next password prompt
  ssh_session session_ = nullptr;
  ssh_channel channel_ = nullptr;
  ssh_callbacks_struct callbacks_{};
  int wake_fd_ = -1;
  // Fd relies on this being fresh, so code that lets libssh read from the socket must call
  // UpdatePending afterwards.
  bool pending_ = false;
  bool gone_ = false;
};

bool SshLine::Fail(std::string* error, const std::string& why) {
  *error = name_ + ": " + why;
  return false;
}

int SshLine::Passphrase(const char*, char* buf, size_t len, int echo, int, void* self) {
  SshLine* line = static_cast<SshLine*>(self);
  std::string answer;
  // libssh's own prompt ("Passphrase") names neither the key nor the question.
  if (len == 0 || !line->ask_("Enter passphrase for your key in ~/.ssh: ", echo != 0, &answer))
    return -1;
  // At most len - 1 characters are copied, which leaves room for the closing NUL: a buffer of 8
  // takes 7.
  size_t n = std::min(answer.size(), len - 1);
  memcpy(buf, answer.data(), n);
  buf[n] = 0;
  Wipe(&answer);
  return 0;
}

bool SshLine::Open(std::string* error) {
  name_ = "ssh://" + (target_.user.empty() ? "" : target_.user + "@") +
          (target_.host.find(':') != std::string::npos ? "[" + target_.host + "]" : target_.host) +
          (target_.port == 0 ? "" : ":" + std::to_string(target_.port));
  if (!session_ || wake_fd_ < 0) return Fail(error, "cannot start SSH");
  int verbosity = SSH_LOG_NOLOG;  // nothing on the screen behind the console's back
  ssh_options_set(session_, SSH_OPTIONS_LOG_VERBOSITY, &verbosity);
  // Set before the configuration is parsed, because its Host sections are matched against this
  // name.
  ssh_options_set(session_, SSH_OPTIONS_HOST, target_.host.c_str());
  const char* home = getenv("HOME");
  if (home && *home) {
    std::string dir = std::string(home) + "/.ssh";
    // Also ahead of the parse, which looks for the player's config file in this directory.
    ssh_options_set(session_, SSH_OPTIONS_SSH_DIR, dir.c_str());
    ssh_options_set(session_, SSH_OPTIONS_KNOWNHOSTS, (dir + "/known_hosts").c_str());
  }
  // The SSH configuration (~/.ssh/config, then the system's) as OpenSSH reads it; what the
  // address names comes after it and wins, as ssh's command line does.
  if (ssh_options_parse_config(session_, nullptr) != 0)
    return Fail(error,
                std::string("cannot read the SSH configuration: ") + ssh_get_error(session_));
  long timeout = kTimeoutS;
  // Comes after the configuration, so that a ConnectTimeout given there does not replace it.
  ssh_options_set(session_, SSH_OPTIONS_TIMEOUT, &timeout);
  if (target_.port != 0) ssh_options_set(session_, SSH_OPTIONS_PORT, &target_.port);
  if (!target_.user.empty()) ssh_options_set(session_, SSH_OPTIONS_USER, target_.user.c_str());
  ssh_callbacks_init(&callbacks_);
  // libssh keeps the pointer to the structure, not a copy, so callbacks_ is a member and lives as
  // long as the session.
  callbacks_.userdata = this;
  callbacks_.auth_function = &SshLine::Passphrase;
  ssh_set_callbacks(session_, &callbacks_);

  if (ssh_connect(session_) != SSH_OK)
    return Fail(error, std::string("cannot connect: ") + ssh_get_error(session_));
  // The address named no user, so the one libssh settled on is fetched for the password prompt.
  if (target_.user.empty()) {
    char* user = nullptr;
    if (ssh_options_get(session_, SSH_OPTIONS_USER, &user) == SSH_OK && user) {
      target_.user = user;
      ssh_string_free_char(user);
    }
  }
  // Must stay ahead of Authenticate, or a password could go to a host whose key was not checked.
  if (!CheckHostKey(error)) return false;
  switch (Authenticate()) {
    case Auth::kDone:
      break;
    case Auth::kDenied:
      return Fail(error, "Permission denied (" + Methods() + ").");
    case Auth::kGivenUp:
      return Fail(error, "the log-in was given up.");
    case Auth::kError:
      return Fail(error, std::string("log-in failed: ") + ssh_get_error(session_));
  }
  channel_ = ssh_channel_new(session_);
  // Each request needs the one before it to have succeeded, and the || chain stops at the first
  // that fails. The channel is then released by Close, from the destructor.
  if (!channel_ || ssh_channel_open_session(channel_) != SSH_OK ||
      ssh_channel_request_pty_size(channel_, "ansi", 80, 25) != SSH_OK ||
      ssh_channel_request_shell(channel_) != SSH_OK)
    return Fail(error, std::string("no shell: ") + ssh_get_error(session_));
  ssh_set_blocking(session_, 0);
  // The shell's first output may have come in along with the replies above; without this the first
  // wait could sleep on it.
  UpdatePending();
  return true;
}

// Returns true only for a key already on record, or for one the player accepted and that was then
// saved.
bool SshLine::CheckHostKey(std::string* error) {
  // known_hosts names the host the configuration resolved the address to.
  unsigned int port = 22;
  ssh_options_get_port(session_, &port);
  std::string host = target_.host;
  char* resolved = nullptr;
  if (ssh_options_get(session_, SSH_OPTIONS_HOST, &resolved) == SSH_OK && resolved) {
    host = resolved;
    ssh_string_free_char(resolved);
  }
  // Port 22 gives the bare host name, port 2222 gives "[host]:2222". The same text goes into the
  // ssh-keygen hint, which has to match the entry in the file.
  known_ = port == 22 ? host : "[" + host + "]:" + std::to_string(port);
  ssh_key key = nullptr;
  if (ssh_get_server_publickey(session_, &key) != SSH_OK)
    return Fail(error, "the server shows no host key.");
  unsigned char* hash = nullptr;
  size_t hash_len = 0;
  std::string fingerprint = "(none)";
  // When the hash or its text cannot be made, the player sees "(none)" and the check still goes
  // on.
  if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &hash_len) == 0) {
    char* text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, hash_len);
    if (text) fingerprint = text;
    ssh_string_free_char(text);
    ssh_clean_pubkey_hash(&hash);
  }
  const std::string type = KeyTypeName(key);
  ssh_key_free(key);
  const std::string shows = "the server shows " + type + " " + fingerprint + ".\r\n";
  const std::string refused =
      "Someone may be listening in on this connection; nothing was sent.\r\n"
      "If the BBS really has a new key, remove the old one with\r\n"
      "  ssh-keygen -R '" +
      known_ + "'\r\nand connect again.";
  switch (ssh_session_is_known_server(session_)) {
    case SSH_KNOWN_HOSTS_OK:
      return true;
    case SSH_KNOWN_HOSTS_CHANGED:
      return Fail(error, "the host key has CHANGED.\r\n~/.ssh/known_hosts holds another key for '" +
                             known_ + "';\r\n" + shows + refused);
    case SSH_KNOWN_HOSTS_OTHER:
      return Fail(error,
                  "the host key has CHANGED.\r\n~/.ssh/known_hosts holds a key of another "
                  "type for '" +
                      known_ + "';\r\n" + shows + refused);
    // NOT_FOUND means there is no known_hosts file and UNKNOWN that it has no entry for this host;
    // both lead to the question below.
    case SSH_KNOWN_HOSTS_NOT_FOUND:
    case SSH_KNOWN_HOSTS_UNKNOWN:
      break;
    default:
      return Fail(error, std::string("cannot read the known hosts: ") + ssh_get_error(session_));
  }
  std::string prompt = "The authenticity of host '" + known_ + "' can't be established.\r\n" +
                       type + " key fingerprint is " + fingerprint + ".\r\n" +
                       "Are you sure you want to continue connecting (yes/no)? ";
  for (;;) {
    std::string answer;
    // A question that gets no answer counts as a no, which also keeps the loop from asking
    // forever.
    if (!ask_(prompt, true, &answer)) answer = "no";
    for (char& c : answer) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    // Only the whole word counts, in upper or lower case: "YES" is taken, "y" is asked again.
    if (answer == "yes") break;
    if (answer == "no")
      return Fail(error, "Host key verification failed: '" + known_ + "' was not added.");
    prompt = "Please type 'yes' or 'no': ";
  }
  // Failing to save the key ends the connection even though the player said yes.
  if (ssh_session_update_known_hosts(session_) != SSH_OK)
    return Fail(error, std::string("cannot add the host key to ~/.ssh/known_hosts: ") +
                           ssh_get_error(session_));
  return true;
}

std::string SshLine::Methods() const {
  // This is the server's latest list of methods that can continue; publickey and password together
  // give "publickey,password".
  int m = ssh_userauth_list(session_, nullptr);
  struct Name {
    int bit;
    const char* name;
  };
  const Name names[] = {{SSH_AUTH_METHOD_PUBLICKEY, "publickey"},
                        {SSH_AUTH_METHOD_INTERACTIVE, "keyboard-interactive"},
                        {SSH_AUTH_METHOD_PASSWORD, "password"},
                        {SSH_AUTH_METHOD_HOSTBASED, "hostbased"},
                        {SSH_AUTH_METHOD_GSSAPI_MIC, "gssapi-with-mic"}};
  std::string list;
  for (const Name& n : names) {
    if (m & n.bit) list += (list.empty() ? "" : ",") + std::string(n.name);
  }
  return list;
}

Auth Result(int rc) {
  if (rc == SSH_AUTH_SUCCESS) return Auth::kDone;
  if (rc == SSH_AUTH_ERROR) return Auth::kError;
  return Auth::kDenied;
}

Auth SshLine::Authenticate() {
  // The server's list of methods is known only after it has answered a request, so "none" goes
  // first. A host that asks for no log-in accepts it right here.
  int rc = ssh_userauth_none(session_, nullptr);
  if (rc == SSH_AUTH_SUCCESS || rc == SSH_AUTH_ERROR) return Result(rc);
  if (ssh_userauth_list(session_, nullptr) & SSH_AUTH_METHOD_PUBLICKEY) {
    rc = ssh_userauth_publickey_auto(session_, nullptr, nullptr);  // the agent, then ~/.ssh
    if (rc == SSH_AUTH_SUCCESS || rc == SSH_AUTH_ERROR) return Result(rc);
  }
  // The list is read anew before each method, since a partly accepted log-in can change what the
  // server offers next.
  if (ssh_userauth_list(session_, nullptr) & SSH_AUTH_METHOD_INTERACTIVE) {
    Auth a = KeyboardInteractive();
    if (a != Auth::kDenied) return a;
  }
  if (ssh_userauth_list(session_, nullptr) & SSH_AUTH_METHOD_PASSWORD) return Password();
  return Auth::kDenied;
}

Auth SshLine::KeyboardInteractive() {
  for (int tries = 0; tries < kTries; tries++) {
    int rc = ssh_userauth_kbdint(session_, nullptr, nullptr);
    // The server may ask in several rounds. Each pass answers one round and calls kbdint again to
    // send the answers, even when the round held no prompts.
    while (rc == SSH_AUTH_INFO) {
      std::string intro;
      for (const char* t :
           {ssh_userauth_kbdint_getname(session_), ssh_userauth_kbdint_getinstruction(session_)}) {
        if (t && *t) intro += std::string(t) + "\r\n";
      }
      int n = ssh_userauth_kbdint_getnprompts(session_);
      for (int i = 0; i < n; i++) {
        char echo = 0;
        const char* p = ssh_userauth_kbdint_getprompt(session_, static_cast<unsigned>(i), &echo);
        std::string answer;
        bool given = ask_(intro + (p ? p : ""), echo != 0, &answer);
        // The name and instruction go in front of the round's first prompt only.
        intro.clear();
        if (given)
          given = ssh_userauth_kbdint_setanswer(session_, static_cast<unsigned>(i),
                                                answer.c_str()) == 0;
        Wipe(&answer);
        // A question left unanswered, or an answer libssh will not take, abandons the whole log-in
        // rather than just this try.
        if (!given) return Auth::kGivenUp;
      }
      rc = ssh_userauth_kbdint(session_, nullptr, nullptr);
    }
    // Only a plain refusal is tried again. A partial success comes out of Result as kDenied, so
    // Authenticate moves on to the password if the server offers it.
    if (rc != SSH_AUTH_DENIED) return Result(rc);
    // The server has withdrawn the method, so more tries would be pointless.
    if (!(ssh_userauth_list(session_, nullptr) & SSH_AUTH_METHOD_INTERACTIVE)) break;
    denied_ = "Permission denied, please try again.\r\n";
  }
  return Auth::kDenied;
}

Auth SshLine::Password() {
  for (int tries = 0; tries < kTries; tries++) {
    std::string password;
    // denied_ may already be set on the first try, when keyboard-interactive was refused before;
    // the player then learns why another prompt appears.
    std::string prompt = denied_ + target_.user + "@" + target_.host + "'s password: ";
    if (!ask_(prompt, false, &password)) return Auth::kGivenUp;
    int rc = ssh_userauth_password(session_, nullptr, password.c_str());
    Wipe(&password);
    if (rc != SSH_AUTH_DENIED) return Result(rc);
    denied_ = "Permission denied, please try again.\r\n";
  }
  return Auth::kDenied;
}

// Whether libssh holds channel data (or news of its end) that the socket will not announce.
void SshLine::UpdatePending() {
  pending_ = false;
  if (!channel_ || gone_) return;
  int out = ssh_channel_poll(channel_, 0);
  int err = ssh_channel_poll(channel_, 1);
  // A negative result on the output stream counts too, so that a waiting caller wakes and Read can
  // notice the end. The error stream counts only when it holds data.
  pending_ = out != 0 || err > 0;
}

// The answer can change with each Read or Send, so ask again before every wait instead of keeping
// the number.
int SshLine::Fd() const {
  if (!session_ || !channel_ || gone_) return -1;
  return pending_ ? wake_fd_ : ssh_get_fd(session_);
}

size_t SshLine::Read(LineByte* out, size_t max) {
  if (!channel_ || gone_) return 0;
  size_t n = 0;
  char buf[kChunk];
  // Stream 0 is the shell's output and 1 its error output. Both go into the same buffer, output
  // first, and errors only as far as room is left.
  for (int stream = 0; stream < 2 && n < max; stream++) {
    while (n < max) {
      int r = ssh_channel_read_nonblocking(
          channel_, buf, static_cast<uint32_t>(std::min(kChunk, max - n)), stream);
      if (r <= 0) {
        // The end of one stream is not yet a hang-up, because the other may still hold bytes.
        if (r < 0 && r != SSH_EOF) gone_ = true;
        break;
      }
      for (int i = 0; i < r; i++) out[n++] = LineByte{static_cast<uint8_t>(buf[i]), kLsrIdle};
    }
  }
  // The end is tested only when this call brought no bytes, and both streams must be empty as
  // well, so the last text is delivered before Gone turns true.
  if (n == 0 && !gone_ &&
      (ssh_channel_is_eof(channel_) || ssh_channel_is_closed(channel_) ||
       !ssh_is_connected(session_)) &&
      ssh_channel_poll(channel_, 0) <= 0 && ssh_channel_poll(channel_, 1) <= 0)
    gone_ = true;
  UpdatePending();
  return n;
}

int SshLine::Send(uint8_t c, int timeout_ms) {
  if (!channel_ || gone_) return -1;
  const int64_t deadline = ClockMs() + timeout_ms;
  for (;;) {
    int w = ssh_channel_write(channel_, &c, 1);
    if (w == 1) break;
    if (w < 0) {
      gone_ = true;
      return -1;
    }
    // The peer's window is full: its adjustment comes in on the socket.
    int64_t left = deadline - ClockMs();
    if (left <= 0 || WaitAbandon() != Abandon::None) return -1;
    pollfd p{ssh_get_fd(session_), POLLIN, 0};
    poll(&p, 1, static_cast<int>(std::min<int64_t>(left, 100)));
  }
  int64_t left = std::max<int64_t>(deadline - ClockMs(), 0);
  if (ssh_blocking_flush(session_, static_cast<int>(left)) == SSH_ERROR) gone_ = true;
  UpdatePending();
  return 0;
}

void SshLine::Close(bool) {
  if (!session_) return;
  long timeout = kCloseTimeoutS;
  // The shorter time-out keeps a dead peer from holding up the exit for the full connection
  // time-out.
  ssh_options_set(session_, SSH_OPTIONS_TIMEOUT, &timeout);
  ssh_set_blocking(session_, 1);
  if (channel_) {
    // The end of input is announced only while the line still works.
    if (!gone_) ssh_channel_send_eof(channel_);
    ssh_channel_close(channel_);
    // The channel belongs to the session, so it is released before ssh_free takes the session
    // away.
    ssh_channel_free(channel_);
    channel_ = nullptr;
  }
  ssh_disconnect(session_);
  ssh_free(session_);
  // A null session makes a second Close, such as the destructor's, return at once.
  session_ = nullptr;
  gone_ = true;
}

bool ParsePort(const std::string& text, int* port) {
  // Five digits at most keep stoi within range: "99999" converts and then fails the range test,
  // and a longer text never gets that far.
  if (text.empty() || text.size() > 5) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  *port = std::stoi(text);
  return *port >= 1 && *port <= 65535;
}

}  // namespace

// *target is written only when the whole address is good; on failure it keeps its old value and
// *error quotes the address.
bool LineParseSsh(const std::string& where, SshTarget* target, std::string* error) {
  const std::string scheme = "ssh://";
  auto bad = [&](const std::string& why) {
    *error = "\"" + where + "\": " + why;
    return false;
  };
  if (where.compare(0, scheme.size(), scheme) != 0) return bad("not an ssh:// address");
  SshTarget t;
  std::string rest = where.substr(scheme.size());
  // The last @ divides the two, so a user name may contain one: "a@b@host" gives user "a@b" and
  // host "host".
  size_t at = rest.rfind('@');
  if (at != std::string::npos) {
    t.user = rest.substr(0, at);
    rest = rest.substr(at + 1);
    if (t.user.empty()) return bad("the user name before @ is empty");
  }
  std::string port;
  if (!rest.empty() && rest[0] == '[') {
    // For "[a:b]:22" the bracket closes at index 4, the host is "a:b", and ":22" is left for the
    // port.
    size_t close = rest.find(']');
    if (close == std::string::npos) return bad("the [ of the host is not closed");
    t.host = rest.substr(1, close - 1);
    std::string after = rest.substr(close + 1);
    if (!after.empty() && after[0] != ':') return bad("a port follows the host after a colon");
    if (!after.empty()) port = after.substr(1);
    if (!after.empty() && port.empty()) return bad("the port after the colon is missing");
  } else {
    size_t colon = rest.find(':');
    if (colon != std::string::npos && rest.find(':', colon + 1) != std::string::npos)
      return bad("an IPv6 address goes in brackets: ssh://[::1]:22");
    // Without a colon the position is npos and substr takes the whole rest as the host.
    t.host = rest.substr(0, colon);
    if (colon != std::string::npos) {
      port = rest.substr(colon + 1);
      if (port.empty()) return bad("the port after the colon is missing");
    }
  }
  if (t.host.empty()) return bad("no host");
  if (t.host.find_first_of("/ ") != std::string::npos) return bad("the host holds a / or a blank");
  // With no port in the address, t.port keeps the default of SshTarget.
  if (!port.empty() && !ParsePort(port, &t.port)) return bad("the port is not 1 to 65535");
  *target = t;
  return true;
}

std::unique_ptr<Line> LineOpenSsh(const SshTarget& target, const LineAsk& ask, std::string* error) {
  auto line = std::make_unique<SshLine>(target, ask);
  // On failure the line is destroyed here, and its destructor closes whatever part of the session
  // was set up.
  if (!line->Open(error)) return nullptr;
  return line;
}
