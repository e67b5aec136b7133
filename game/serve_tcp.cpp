// The telnet server. One connection at a time: the listening socket's backlog holds the next
// caller until the current session ends. The game closes a connection by shutting down its
// sending side and reading until the client closes (for at most a second), so that the farewell
// is not lost to a reset.
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "game/serve.h"

namespace game {
namespace {

void CloseGently(int fd) {
  shutdown(fd, SHUT_WR);
  char buf[512];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0 || read(fd, buf, sizeof buf) <= 0) break;
  }
  close(fd);
}

int Listen(const std::string& bind_addr, int port, std::string* shown) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  int rc = getaddrinfo(bind_addr.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (rc != 0) {
    fprintf(stderr, "zvgame: %s: %s\n", bind_addr.c_str(), gai_strerror(rc));
    return -1;
  }
  int fd = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
  int on = 1;
  if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (fd < 0 || bind(fd, found->ai_addr, found->ai_addrlen) != 0 || listen(fd, 4) != 0) {
    perror("zvgame: listen");
    if (fd >= 0) close(fd);
    freeaddrinfo(found);
    return -1;
  }
  freeaddrinfo(found);
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  char host[NI_MAXHOST] = "?", serv[NI_MAXSERV] = "?";
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  getnameinfo(reinterpret_cast<sockaddr*>(&addr), len, host, sizeof host, serv, sizeof serv,
              NI_NUMERICHOST | NI_NUMERICSERV);
  *shown = std::string(host) + ":" + serv;
  return fd;
}

}  // namespace

int ServeTcp(const Universe& u, const SessionOptions& options, const std::string& bind_addr,
             int port) {
  std::string shown;
  int listener = Listen(bind_addr, port, &shown);
  if (listener < 0) return 1;
  printf("listening on %s\n", shown.c_str());
  fflush(stdout);
  for (;;) {
    int client = StopRequested() ? -1 : accept(listener, nullptr, nullptr);
    if (StopRequested()) {
      if (client >= 0) close(client);
      close(listener);
      return 0;
    }
    if (client < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      perror("zvgame: accept");
      close(listener);
      return 1;
    }
    ServeSession(u, options, client, client, true);
    CloseGently(client);
  }
}

}  // namespace game
