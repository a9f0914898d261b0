#include "program/process_limits.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <system_error>
#include <thread>
#include <vector>

namespace zq {

namespace {

// The toolkit starts a few threads at once (the X event reader, the D-Bus connection) and then
// needs room for its fonts and pictures: three threads and some address space at once.
bool threadsStart() {
  constexpr std::size_t kRoom = 64u << 20;
  void* room =
      ::mmap(nullptr, kRoom, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) {
    return false;
  }
  bool started = true;
  std::vector<std::thread> threads;
  try {
    for (int i = 0; i < 3; ++i) {
      threads.emplace_back([] {});
    }
  } catch (const std::system_error&) {
    started = false;
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  ::munmap(room, kRoom);
  return started;
}

// The display connection, the event loop's wake-up, the font configuration and the pictures'
// resources: measured on a bare X server, the window comes up with five descriptors free
// (ulimit -n 8); with four, the toolkit hangs on a black window.
constexpr int kDescriptorsNeeded = 5;

bool descriptorsFree() {
  std::vector<int> taken;
  for (int i = 0; i < kDescriptorsNeeded; ++i) {
    const int fd = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
      // stderr itself may be closed: any descriptor will do to count.
      const int any = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      if (any < 0) {
        break;
      }
      taken.push_back(any);
      continue;
    }
    taken.push_back(fd);
  }
  const bool enough = taken.size() == kDescriptorsNeeded;
  for (int fd : taken) {
    ::close(fd);
  }
  return enough;
}

}  // namespace

std::optional<std::string> processLimitProblem() {
  if (!threadsStart()) {
    return std::string("cannot start: no thread can be created (a resource limit?)");
  }
  if (!descriptorsFree()) {
    return std::string("cannot start: too few file descriptors left (ulimit -n)");
  }
  return std::nullopt;
}

}  // namespace zq
