// Preloaded into a benchmark subject (LD_PRELOAD): notes the monotonic time of every write the
// process makes to its X server connection, which is when a frame leaves it for the screen.
// At exit the times (ns, one per line) go to the file named by ZQ_FLUSH_LOG.
//
// libxcb sends requests with writev, and with sendmsg when it passes file descriptors; both
// are wrapped, and only sockets whose peer is an X server socket are timed.
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr std::size_t kCapacity = 1 << 20;
std::array<long long, kCapacity> times;  // static storage: nothing allocated while timing
std::size_t count = 0;

// 0: not looked at yet, 1: X server, 2: anything else.
constexpr int kFds = 1024;
std::array<unsigned char, kFds> kinds{};

bool isXServer(int fd) {
  if (fd < 0 || fd >= kFds) {
    return false;
  }
  if (kinds[fd] == 0) {
    sockaddr_un peer{};
    socklen_t length = sizeof peer;
    bool x = false;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
        peer.sun_family == AF_UNIX && length > sizeof(sa_family_t)) {
      // Abstract addresses start with a NUL; the path follows it.
      const char* path = peer.sun_path[0] == '\0' ? peer.sun_path + 1 : peer.sun_path;
      x = std::strstr(path, ".X11-unix/X") != nullptr;
    }
    kinds[fd] = x ? 1 : 2;
  }
  return kinds[fd] == 1;
}

void note(int fd) {
  if (count < kCapacity && isXServer(fd)) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    times[count++] = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  }
}

template <class F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

struct Report {
  ~Report() {
    const char* path = std::getenv("ZQ_FLUSH_LOG");
    if (path == nullptr) {
      return;
    }
    if (std::FILE* out = std::fopen(path, "w")) {
      for (std::size_t i = 0; i < count; ++i) {
        std::fprintf(out, "%lld\n", times[i]);
      }
      std::fclose(out);
    }
  }
} report;

}  // namespace

extern "C" ssize_t writev(int fd, const iovec* iov, int iovcnt) {
  static const auto real = next<ssize_t (*)(int, const iovec*, int)>("writev");
  note(fd);
  return real(fd, iov, iovcnt);
}

extern "C" ssize_t sendmsg(int fd, const msghdr* message, int flags) {
  static const auto real = next<ssize_t (*)(int, const msghdr*, int)>("sendmsg");
  note(fd);
  return real(fd, message, flags);
}
