#include "platform/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string errorText(int code) {
  return std::strerror(code);
}

std::string directoryOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= (std::size_t)n;
  }
  return true;
}

}  // namespace

SettingsFileKind inspectSettingsFile(const std::string& path, std::string& reason) {
  reason.clear();
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return SettingsFileKind::Missing;
    reason = errorText(errno);
    return SettingsFileKind::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = "not a regular file";
    return SettingsFileKind::NotRegular;
  }
  // O_NONBLOCK: should a FIFO take its place meanwhile, the open does not hang.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    reason = errorText(errno);
    return SettingsFileKind::Unreadable;
  }
  SettingsFileKind kind = SettingsFileKind::Regular;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reason = "not a regular file";
    kind = SettingsFileKind::NotRegular;
  } else {
    char buf[4096];
    ssize_t n;
    do {
      n = ::read(fd, buf, sizeof(buf));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      reason = errorText(errno);
      kind = SettingsFileKind::Unreadable;
    }
  }
  ::close(fd);
  return kind;
}

bool resolveSettingsLink(const std::string& path, std::string& target, std::string& reason) {
  target = path;
  for (int hops = 0; hops < 40; hops++) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    char buf[PATH_MAX];
    ssize_t n = ::readlink(target.c_str(), buf, sizeof(buf) - 1);
    if (n < 0) {
      reason = errorText(errno);
      return false;
    }
    buf[n] = '\0';
    if (buf[0] == '/')
      target = buf;
    else
      target = directoryOf(target) + "/" + buf;
  }
  reason = errorText(ELOOP);
  return false;
}

bool replaceSettingsFile(const std::string& path, const std::string& contents,
                         std::string& reason) {
  std::string target;
  if (!resolveSettingsLink(path, target, reason)) return false;
  const std::string dir = directoryOf(target);
  if (target == path) {
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0 && errno == ENOENT && ::mkdir(dir.c_str(), 0700) != 0) {
      reason = errorText(errno);
      return false;
    }
  }

  std::string temp = target + "_XXXXXX";
  int fd = ::mkstemp(&temp[0]);  // mode 0600
  if (fd < 0) {
    reason = errorText(errno);
    return false;
  }
  bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
  int code = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    code = errno;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    reason = errorText(code);
    return false;
  }
  return true;
}

std::string settingsValueText(const std::string& value) {
  static const char HEX[] = "0123456789ABCDEF";
  bool quote = false;
  for (std::size_t i = 0; i < value.size() && !quote; i++) {
    unsigned char c = (unsigned char)value[i];
    if (c >= 0x7f || c < 0x20 || c == '"' || c == '\'' || c == '\\' ||
        (c == ' ' && (i == 0 || i + 1 == value.size())))
      quote = true;
  }
  if (!quote) return value;
  std::string out = "\"";
  for (unsigned char c : value) {
    switch (c) {
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\v':
        out += "\\v";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\'':
        out += "\\'";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        // DEL too: the toolkit's reader stops at it when it stands bare
        if (c < 0x20 || c >= 0x7f) {
          out += "\\x";
          out += HEX[c >> 4];
          out += HEX[c & 15];
        } else {
          out += (char)c;
        }
    }
  }
  out += "\"";
  return out;
}

std::size_t settingsLineLength(const std::string& key, const std::string& value) {
  return key.size() + 1 + settingsValueText(value).size();
}
