// The program itself, started and quit on damaged and unusual settings files:
// each row of the table says what stands at ~/.foxrc/vomel, and what must
// follow: the window within 2 s (or a clear message), the exit status, the
// messages, and what is on disk afterwards (type, mode, content, link).
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/desk/Desk.h"
#include "support/os/System.h"

namespace {

using vomeltest::linkOf;
using vomeltest::modeOf;
using vomeltest::nowMs;
using vomeltest::readFile;
using vomeltest::settingsSection;
using vomeltest::shell;
using vomeltest::shellOutput;
using vomeltest::waitUntil;
using vomeltest::writeFile;

char typeOf(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return '-';
  if (S_ISLNK(st.st_mode)) return 'l';
  if (S_ISFIFO(st.st_mode)) return 'p';
  if (S_ISDIR(st.st_mode)) return 'd';
  return S_ISREG(st.st_mode) ? 'f' : '?';
}

size_t longestLine(const std::string& text) {
  size_t longest = 0, start = 0;
  for (;;) {
    size_t nl = text.find('\n', start);
    size_t len = (nl == std::string::npos ? text.size() : nl) - start;
    if (len > longest) longest = len;
    if (nl == std::string::npos) return longest;
    start = nl + 1;
  }
}

// The visible top window titled title, or "" (without waiting).
std::string findWindow(const std::string& title) {
  vomeltest::Desk desk;
  return desk.find(title, 0);
}

// Asks a window to close as a window manager's close box does.
void sendDelete(const std::string& id) {
  Display* dpy = XOpenDisplay(NULL);
  ASSERT_NE(dpy, nullptr);
  XEvent ev = {};
  ev.xclient.type = ClientMessage;
  ev.xclient.send_event = True;
  ev.xclient.display = dpy;
  ev.xclient.window = (Window)std::stoul(id);
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = (long)XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, ev.xclient.window, False, NoEventMask, &ev);
  XFlush(dpy);
  XCloseDisplay(dpy);
}

const bool ROOT = ::geteuid() == 0;
const int NOBODY = 65534;

struct Row {
  const char* name;
  std::function<void(const std::string& home)> prepare;
  bool unprivileged;             // run as a user whom file permissions bind
  bool boxAtStart;               // an error box shows at start
  bool boxAtQuit;                // an error box shows at quit
  std::vector<std::string> log;  // texts on standard error ("$F": the file's path)
  std::function<void(const std::string& home)> check;
};

std::string settingsPath(const std::string& home) {
  return home + "/.foxrc/vomel";
}

void prepareFile(const std::string& home, const std::string& text, int mode = 0600) {
  ::mkdir((home + "/.foxrc").c_str(), 0700);
  writeFile(settingsPath(home), text);
  ::chmod(settingsPath(home).c_str(), mode);
}

// The keys the program writes into [SETTINGS] (the look keys only after the
// preferences dialog's look page).
const std::set<std::string> PROGRAM_KEYS = {
    "usersShown",    "commandsList", "themePath",    "themesList",        "textColor",
    "textBackColor", "userColor",    "actionsColor", "noticeColor",       "errorColor",
    "hilightColor",  "ircFont",      "maxAway",      "logging",           "sameCmd",
    "sameList",      "serverWindow", "logPath",      "nickCompletionChar"};

void expectWrittenSettings(const std::string& home, const std::string& file) {
  std::string text = readFile(file);
  auto keys = settingsSection(text, "SETTINGS");
  for (const std::string& k : PROGRAM_KEYS) EXPECT_TRUE(keys.count(k)) << k << " in\n" << text;
  EXPECT_LE(longestLine(text), 2000u);
  (void)home;
}

class Settings : public ::testing::Test {
protected:
  void run(const Row& row) {
    SCOPED_TRACE(row.name);
    char tmpl[] = "/tmp/vomel-e2e-settings-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string home = tmpl;
    ASSERT_EQ(::chmod(home.c_str(), 0755), 0);
    row.prepare(home);
    const bool drop = row.unprivileged && ROOT;
    if (drop) {
      ASSERT_EQ(shell("chown -R " + std::to_string(NOBODY) + ":" + std::to_string(NOBODY) + " '" +
                      home + "'"),
                0);
    }
    const std::string log = home + ".log";

    const long long started = nowMs();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
      }
      ::setenv("HOME", home.c_str(), 1);
      // Program and working directory are reached before the user changes:
      // the unprivileged user need not reach the build tree's parents.
      int program = ::open(VOMEL_PROGRAM, O_RDONLY | O_CLOEXEC);
      if (program < 0 || ::chdir(VOMEL_RUNDIR) != 0) _exit(126);
      if (drop && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) _exit(125);
      char* argv[] = {const_cast<char*>(VOMEL_PROGRAM), NULL};
      ::fexecve(program, argv, environ);
      _exit(127);
    }
    int status = -1;
    auto exited = [&]() { return ::waitpid(pid, &status, WNOHANG) == pid; };
    bool gone = false;

    std::string box;
    if (row.boxAtStart) {
      EXPECT_TRUE(waitUntil([&]() { return !(box = findWindow("Error")).empty(); }, 2000))
          << "no message at start\n"
          << readFile(log);
    }
    std::string window;
    EXPECT_TRUE(waitUntil(
        [&]() {
          gone = gone || exited();
          return gone || !(window = findWindow("vomel")).empty();
        },
        2000))
        << "no window within 2 s\n"
        << readFile(log);
    EXPECT_LT(nowMs() - started, 2500);
    if (!box.empty()) {
      sendDelete(box);
      EXPECT_TRUE(waitUntil([&]() { return findWindow("Error").empty(); }, 3000));
    }
    if (!window.empty() && !gone) {
      sendDelete(window);
      if (row.boxAtQuit) {
        box.clear();
        EXPECT_TRUE(waitUntil([&]() { return !(box = findWindow("Error")).empty(); }, 3000))
            << "no message at quit\n"
            << readFile(log);
        if (!box.empty()) sendDelete(box);
      }
      gone = waitUntil(exited, 5000);
    }
    if (!gone) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "the program did not end";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << readFile(log);

    const std::string out = readFile(log);
    for (std::string text : row.log) {
      std::string::size_type f = text.find("$F");
      if (f != std::string::npos) text.replace(f, 2, settingsPath(home));
      EXPECT_NE(out.find(text), std::string::npos) << text << "\nin:\n" << out;
    }
    EXPECT_EQ(out.find("terminate called"), std::string::npos) << out;
    row.check(home);
    shell("chmod -R u+rwx '" + home + "'; rm -rf '" + home + "' '" + log + "'");
  }
};

TEST_F(Settings, StartAndQuitOnEveryKindOfSettingsFile) {
  const std::string crafted = std::string(1987, 'c') + "maxAway=7" + std::string(5000 - 1996, 'c');
  const Row rows[] = {
      {"unusable font descriptions",
       [](const std::string& h) {
         prepareFile(h, "[SETTINGS]\nircFont=\",,,,,,\"\nnormalfont=\",,,,,,\"\nmaxAway=7\n");
       },
       false,
       false,
       false,
       {"using the default font"},
       [](const std::string& h) {
         std::string text = readFile(settingsPath(h));
         auto keys = settingsSection(text, "SETTINGS");
         EXPECT_EQ(typeOf(settingsPath(h)), 'f');
         EXPECT_EQ(modeOf(settingsPath(h)), 0600);
         EXPECT_EQ(keys["maxAway"], "7");
         EXPECT_NE(keys["ircFont"], "\",,,,,,\"");
         EXPECT_NE(keys["ircFont"].find("Sans"), std::string::npos) << keys["ircFont"];
         EXPECT_EQ(keys["normalfont"].find(",,,,"), std::string::npos) << keys["normalfont"];
         expectWrittenSettings(h, settingsPath(h));
       }},
      {"FIFO",
       [](const std::string& h) {
         ::mkdir((h + "/.foxrc").c_str(), 0700);
         ASSERT_EQ(::mkfifo(settingsPath(h).c_str(), 0600), 0);
       },
       false,
       false,
       false,
       {"$F is not a regular file"},
       [](const std::string& h) {
         EXPECT_EQ(typeOf(settingsPath(h)), 'p');
         EXPECT_EQ(modeOf(settingsPath(h)), 0600);
       }},
      {"link to /dev/zero",
       [](const std::string& h) {
         ::mkdir((h + "/.foxrc").c_str(), 0700);
         ASSERT_EQ(::symlink("/dev/zero", settingsPath(h).c_str()), 0);
       },
       false,
       false,
       false,
       {"$F is not a regular file"},
       [](const std::string& h) {
         EXPECT_EQ(typeOf(settingsPath(h)), 'l');
         EXPECT_EQ(linkOf(settingsPath(h)), "/dev/zero");
       }},
      {"link to a file",
       [](const std::string& h) {
         ::mkdir((h + "/.foxrc").c_str(), 0700);
         ::mkdir((h + "/dotfiles").c_str(), 0755);
         writeFile(h + "/dotfiles/vomel", "[SETTINGS]\nmaxAway=9\n");
         ::chmod((h + "/dotfiles/vomel").c_str(), 0644);
         ASSERT_EQ(::symlink("../dotfiles/vomel", settingsPath(h).c_str()), 0);
       },
       false,
       false,
       false,
       {},
       [](const std::string& h) {
         EXPECT_EQ(typeOf(settingsPath(h)), 'l');
         EXPECT_EQ(linkOf(settingsPath(h)), "../dotfiles/vomel");
         const std::string target = h + "/dotfiles/vomel";
         EXPECT_EQ(typeOf(target), 'f');
         EXPECT_EQ(modeOf(target), 0600);
         EXPECT_EQ(settingsSection(readFile(target), "SETTINGS")["maxAway"], "9");
         expectWrittenSettings(h, target);
       }},
      {"read-only directory",
       [](const std::string& h) {
         prepareFile(h, "[SETTINGS]\nmaxAway=9\n");
         ::chmod((h + "/.foxrc").c_str(), 0555);
       },
       true,
       false,
       true,
       {"Unable to save settings to $F: Permission denied"},
       [](const std::string& h) {
         EXPECT_EQ(typeOf(settingsPath(h)), 'f');
         EXPECT_EQ(readFile(settingsPath(h)), "[SETTINGS]\nmaxAway=9\n");
         EXPECT_EQ(shellOutput("ls -A '" + h + "/.foxrc'"), "vomel\n");
       }},
      {"unreadable file",
       [](const std::string& h) { prepareFile(h, "[SERVERS]\nnumber=1\n", 0000); },
       true,
       true,
       false,
       {"unable to read $F: Permission denied"},
       [](const std::string& h) {
         EXPECT_EQ(typeOf(settingsPath(h)), 'f');
         EXPECT_EQ(modeOf(settingsPath(h)), 0000);
         EXPECT_EQ(readFile(settingsPath(h)), "[SERVERS]\nnumber=1\n");
       }},
      {"read-only file in a writable directory",
       [](const std::string& h) { prepareFile(h, "[SETTINGS]\nmaxAway=9\n", 0444); },
       true,
       false,
       false,
       {},
       [](const std::string& h) {
         EXPECT_EQ(typeOf(settingsPath(h)), 'f');
         EXPECT_EQ(modeOf(settingsPath(h)), 0600);
         EXPECT_EQ(settingsSection(readFile(settingsPath(h)), "SETTINGS")["maxAway"], "9");
         expectWrittenSettings(h, settingsPath(h));
       }},
      {"1,990-byte value",
       [](const std::string& h) {
         prepareFile(h, "[SETTINGS]\ncommandsList=" + std::string(1990, 'c') + "\nmaxAway=9\n");
       },
       false,
       false,
       false,
       {"$F:2: [SETTINGS] commandsList: the line is longer"},
       [](const std::string& h) {
         auto keys = settingsSection(readFile(settingsPath(h)), "SETTINGS");
         EXPECT_EQ(keys["commandsList"], "");
         EXPECT_EQ(keys["maxAway"], "9");
         EXPECT_EQ(keys.size(), PROGRAM_KEYS.size());
         expectWrittenSettings(h, settingsPath(h));
       }},
      {"5,000-byte value whose tail looks like a key",
       [crafted](const std::string& h) {
         prepareFile(h, "[SETTINGS]\ncommandsList=" + crafted + "\nusersShown=false\n");
       },
       false,
       false,
       false,
       {"$F:2: [SETTINGS] commandsList: the line is longer"},
       [](const std::string& h) {
         auto keys = settingsSection(readFile(settingsPath(h)), "SETTINGS");
         EXPECT_EQ(keys["commandsList"], "");
         EXPECT_EQ(keys["maxAway"], "200");  // not the 7 of the tail
         EXPECT_EQ(keys["usersShown"], "false");
         EXPECT_EQ(keys.size(), PROGRAM_KEYS.size());
         expectWrittenSettings(h, settingsPath(h));
       }},
  };
  for (const Row& row : rows) run(row);
}

}  // namespace
