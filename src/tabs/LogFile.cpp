/*
 * Walks from root to dir to file one descriptor at a time, so each name is looked up inside the
 * directory just opened. A failing step closes the descriptor it holds and returns NULL; on
 * success the returned stream owns the last one.
 */
#include "tabs/LogFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FILE* openChatLog(const FXString& root, const FXString& dir, const FXString& file) {
  if (root.empty() || dir.empty() || file.empty()) return NULL;
  if (dir.find('/') >= 0 || file.find('/') >= 0) return NULL;
  if (dir == "." || dir == ".." || file == "." || file == "..") return NULL;

  int rootfd = ::open(root.text(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (rootfd < 0) return NULL;
  if (::mkdirat(rootfd, dir.text(), 0700) != 0 && errno != EEXIST) {
    ::close(rootfd);
    return NULL;
  }
  int dirfd = ::openat(rootfd, dir.text(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  ::close(rootfd);
  if (dirfd < 0) return NULL;
  // O_NONBLOCK: opening a FIFO planted under the log name must not hang.
  int fd = ::openat(dirfd, file.text(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  ::close(dirfd);
  if (fd < 0) return NULL;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return NULL;
  }
  // A log found with mode 0644 is cut to 0600: only the owner's bits stay.
  if ((st.st_mode & 077) != 0) ::fchmod(fd, st.st_mode & 0700);
  // O_NONBLOCK was wanted for the open alone, so it is cleared before the stream writes.
  int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  FILE* fp = ::fdopen(fd, "a");
  if (!fp) ::close(fd);
  return fp;
}
