// Loaded into a program by the start-up benchmark (LD_PRELOAD): when the program shows
// its first frame, writes the monotonic clock's time in nanoseconds into the file that
// STARTUP_TIME_MARK names. The program itself is not changed; its call goes on to SDL.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Window;

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window* window) {
  using Swap = void (*)(SDL_Window*);
  static const Swap next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  static std::atomic<bool> marked{false};
  if (next) next(window);
  if (marked.exchange(true)) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* path = std::getenv("STARTUP_TIME_MARK");
  if (!path) return;
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%lld\n",
                                   static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  if (length > 0 && write(fd, text, static_cast<size_t>(length)) < 0) {
    // Nothing to do: the benchmark reports a run without its mark.
  }
  close(fd);
}
