#include "tabs/LogFile.h"

#include <errno.h>
#include <string.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FILE* failed(FXString* reason, const FXchar* why) {
  if (reason) *reason = why;
  return NULL;
}

// A link, FIFO or device at the log's place says so plainly.
const FXchar* openError(int code) {
  if (code == ELOOP || code == ENXIO) return "not a regular file";
  return strerror(code);
}

}  // namespace

FILE* openChatLog(const FXString& root, const FXString& dir, const FXString& file,
                  FXString* reason) {
  if (root.empty() || dir.empty() || file.empty()) return failed(reason, strerror(EINVAL));
  if (dir.find('/') >= 0 || file.find('/') >= 0) return failed(reason, strerror(EINVAL));
  if (dir == "." || dir == ".." || file == "." || file == "..")
    return failed(reason, strerror(EINVAL));

  int rootfd = ::open(root.text(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (rootfd < 0) return failed(reason, strerror(errno));
  if (::mkdirat(rootfd, dir.text(), 0700) != 0 && errno != EEXIST) {
    const int code = errno;
    ::close(rootfd);
    return failed(reason, strerror(code));
  }
  int dirfd = ::openat(rootfd, dir.text(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const int dirError = errno;
  ::close(rootfd);
  if (dirfd < 0) return failed(reason, dirError == ELOOP ? "not a directory" : strerror(dirError));
  // O_NONBLOCK: opening a FIFO planted under the log name must not hang.
  int fd = ::openat(dirfd, file.text(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  const int fileError = errno;
  ::close(dirfd);
  if (fd < 0) return failed(reason, openError(fileError));
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return failed(reason, "not a regular file");
  }
  if ((st.st_mode & 077) != 0) ::fchmod(fd, st.st_mode & 0700);
  int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  FILE* fp = ::fdopen(fd, "a");
  if (!fp) {
    const int code = errno;
    ::close(fd);
    return failed(reason, strerror(code));
  }
  return fp;
}
