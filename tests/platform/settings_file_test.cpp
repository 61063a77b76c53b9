// The settings file on disk: what the start-up finds at its place, how it is
// replaced (through links, privately, never half-written), and the text form
// of values checked against the toolkit's own writer and reader.
#include <gtest/gtest.h>

#include <fx.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/SettingsFile.h"
#include "support/os/System.h"

namespace {

using vomeltest::linkOf;
using vomeltest::modeOf;
using vomeltest::readFile;
using vomeltest::writeFile;

std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  ::closedir(d);
  return names;
}

class SettingsFile : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vomel-settingsfile-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    std::string cmd = "chmod -R u+rwx '" + dir + "'; rm -rf '" + dir + "'";
    (void)std::system(cmd.c_str());
  }
  std::string dir;
};

// The value as the toolkit writes it: what follows "k=" in its file.
std::string toolkitText(const std::string& value, const std::string& file) {
  FXSettings s;
  s.writeStringEntry("S", "k", value.c_str());
  if (!s.unparseFile(file.c_str())) return "<unparse failed>";
  std::string all = readFile(file);
  std::string::size_type p = all.find("\nk=");
  if (p == std::string::npos) return "<no entry>";
  return all.substr(p + 3, all.find('\n', p + 3) - (p + 3));
}

// The value the toolkit's reader takes from the line "key=text".
std::string toolkitRead(const std::string& key, const std::string& text, const std::string& file,
                        std::vector<std::string>* keys = nullptr) {
  writeFile(file, "[S]\n" + key + "=" + text + "\nlast=1\n");
  FXSettings s;
  if (!s.parseFile(file.c_str(), true)) return "<parse failed>";
  if (keys) {
    FXStringDict* group = s.find("S");
    for (FXint e = group->first(); e < group->size(); e = group->next(e))
      keys->push_back(group->key(e));
  }
  return s.readStringEntry("S", key.c_str(), "<missing>");
}

TEST_F(SettingsFile, ValueTextIsTheToolkitsOwnAndReadsBackWhole) {
  std::vector<std::string> values = {
      "",   "plain", "a b", " lead", "trail ", " ",  "#x",         ";x",
      "=x", "[x]",   "x=y", "\"q\"", "'s'",    "\\", "C:\\dir\\x", "\xc3\xa9t\xc3\xa9"};
  for (int c = 1; c < 256; c++) {
    values.push_back(std::string(1, (char)c));
    values.push_back("a" + std::string(1, (char)c) + "a");
  }
  const std::string file = dir + "/f";
  for (const std::string& v : values) {
    SCOPED_TRACE("value bytes: " + ::testing::PrintToString(v));
    // The toolkit writes DEL as it is, and its reader stops there: written
    // escaped, it comes back.
    if (v.find('\x7f') == std::string::npos) {
      EXPECT_EQ(settingsValueText(v), toolkitText(v, file));
    }
    EXPECT_EQ(toolkitRead("k", settingsValueText(v), file), v);
    EXPECT_EQ(settingsLineLength("key", v), 4 + settingsValueText(v).size());
  }
}

TEST_F(SettingsFile, TheLongestLineThatFitsComesBackAndOneMoreByteDoesNot) {
  const std::string file = dir + "/f";
  struct Row {
    const char* name;
    std::string unit;  // repeated to fill the line
  } rows[] = {
      {"plain", "c"}, {"quoted", "\xc3\xa9"}, {"escaped", "\""}, {"mixed", "a\xe2\x82\xac"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string key = "commandsList";
    std::string value;
    while (settingsValueFits(key, value + row.unit)) value += row.unit;
    ASSERT_TRUE(settingsValueFits(key, value));
    EXPECT_GT(settingsLineLength(key, value) + settingsLineLength("", row.unit) + 1,
              SETTINGS_LINE_MAX);
    std::vector<std::string> keys;
    EXPECT_EQ(toolkitRead(key, settingsValueText(value), file, &keys), value);
    EXPECT_EQ(keys.size(), 2u);  // the key and "last"

    // one unit more: the toolkit would cut the line, so it is never written
    std::string longer = value + row.unit;
    EXPECT_FALSE(settingsValueFits(key, longer));
    if (row.unit == "c") {
      EXPECT_NE(toolkitRead(key, settingsValueText(longer), file), longer);
    }
  }
  // a crafted value whose cut-off tail would read as a key
  std::string crafted = std::string(1987, 'c') + "maxAway=7";
  EXPECT_FALSE(settingsValueFits("commandsList", crafted));
  std::vector<std::string> keys;
  toolkitRead("commandsList", settingsValueText(crafted), file, &keys);
  EXPECT_NE(std::find(keys.begin(), keys.end(), "maxAway"), keys.end())
      << "the toolkit's reader no longer cuts lines: the limit can go";
}

// Runs fn in a child as an unprivileged user (root reads everything); its result.
bool asUser(const std::function<bool()>& fn) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(2);
    _exit(fn() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SettingsFile, WhatStandsAtThePlaceOfTheFile) {
  writeFile(dir + "/regular", "[SETTINGS]\nmaxAway=7\n");
  writeFile(dir + "/empty", "");
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", (dir + "/zero").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/urandom", (dir + "/random").c_str()), 0);
  ASSERT_EQ(::symlink("regular", (dir + "/link").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", (dir + "/dangling").c_str()), 0);
  ASSERT_EQ(::symlink("loop", (dir + "/loop").c_str()), 0);
  ASSERT_EQ(::mkdir((dir + "/directory").c_str(), 0700), 0);
  struct Row {
    const char* name;
    SettingsFileKind kind;
  } rows[] = {{"missing", SettingsFileKind::Missing}, {"regular", SettingsFileKind::Regular},
              {"empty", SettingsFileKind::Regular},   {"fifo", SettingsFileKind::NotRegular},
              {"zero", SettingsFileKind::NotRegular}, {"random", SettingsFileKind::NotRegular},
              {"link", SettingsFileKind::Regular},    {"dangling", SettingsFileKind::Missing},
              {"loop", SettingsFileKind::Unreadable}, {"directory", SettingsFileKind::NotRegular}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string reason;
    EXPECT_EQ(inspectSettingsFile(dir + "/" + row.name, reason), row.kind);
    EXPECT_EQ(reason.empty(),
              row.kind == SettingsFileKind::Missing || row.kind == SettingsFileKind::Regular)
        << reason;
  }

  // a file its owner cannot read
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  writeFile(dir + "/locked", "x");
  ASSERT_EQ(::chown((dir + "/locked").c_str(), ::geteuid() == 0 ? 65534 : ::geteuid(), -1), 0);
  ASSERT_EQ(::chmod((dir + "/locked").c_str(), 0000), 0);
  const std::string locked = dir + "/locked";
  EXPECT_TRUE(asUser([&]() {
    std::string reason;
    return inspectSettingsFile(locked, reason) == SettingsFileKind::Unreadable &&
           reason == "Permission denied";
  }));
}

TEST_F(SettingsFile, ReplacedThroughLinksPrivatelyAndWhole) {
  const std::string text = "[SETTINGS]\nmaxAway=9\n\n";
  struct Row {
    const char* name;
    std::function<void(const std::string&)> prepare;  // in the row's directory
    std::string path;                                 // relative to it
    std::string written;                              // the file that gets the text
    std::function<void(const std::string&)> check;
  } rows[] = {
      {"regular file", [](const std::string& d) { writeFile(d + "/vomel", "old"); }, "vomel",
       "vomel", nullptr},
      {"read-only file in a writable directory",
       [](const std::string& d) {
         writeFile(d + "/vomel", "old");
         ::chmod((d + "/vomel").c_str(), 0444);
       },
       "vomel", "vomel", nullptr},
      {"absolute link",
       [](const std::string& d) {
         ::mkdir((d + "/dotfiles").c_str(), 0755);
         writeFile(d + "/dotfiles/vomel", "old");
         ::symlink((d + "/dotfiles/vomel").c_str(), (d + "/vomel").c_str());
       },
       "vomel", "dotfiles/vomel",
       [](const std::string& d) { EXPECT_EQ(linkOf(d + "/vomel"), d + "/dotfiles/vomel"); }},
      {"chain of relative links",
       [](const std::string& d) {
         ::mkdir((d + "/a").c_str(), 0755);
         ::mkdir((d + "/b").c_str(), 0755);
         writeFile(d + "/b/real", "old");
         ::symlink("../b/real", (d + "/a/middle").c_str());
         ::symlink("a/middle", (d + "/vomel").c_str());
       },
       "vomel", "b/real",
       [](const std::string& d) {
         EXPECT_EQ(linkOf(d + "/vomel"), "a/middle");
         EXPECT_EQ(linkOf(d + "/a/middle"), "../b/real");
       }},
      {"dangling link gets its target",
       [](const std::string& d) { ::symlink("target", (d + "/vomel").c_str()); }, "vomel", "target",
       [](const std::string& d) { EXPECT_EQ(linkOf(d + "/vomel"), "target"); }},
      {"missing directory is made private", [](const std::string&) {}, ".foxrc/vomel",
       ".foxrc/vomel", [](const std::string& d) { EXPECT_EQ(modeOf(d + "/.foxrc"), 0700); }},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string d = dir + "/" + std::to_string(n++);
    ASSERT_EQ(::mkdir(d.c_str(), 0755), 0);
    row.prepare(d);
    std::string reason;
    EXPECT_TRUE(replaceSettingsFile(d + "/" + row.path, text, reason)) << reason;
    EXPECT_EQ(readFile(d + "/" + row.written), text);
    EXPECT_EQ(modeOf(d + "/" + row.written), 0600);
    if (row.check) row.check(d);
    // no temporary file left anywhere
    std::string cmd = "find '" + d + "' -name '*_" + std::string(6, '?') + "' | grep -q .";
    EXPECT_NE(std::system(cmd.c_str()), 0);
  }
}

TEST_F(SettingsFile, AFailedWriteLeavesTheOldFileAsItWas) {
  const std::string path = dir + "/vomel";
  const std::string old = "[SETTINGS]\nmaxAway=5\n";
  writeFile(path, old);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  // a disk that fills up after 100 bytes
  struct rlimit before;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  void (*previous)(int) = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string reason;
  bool ok = replaceSettingsFile(path, "[SETTINGS]\n" + std::string(5000, 'x') + "\n", reason);
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, previous);
  EXPECT_FALSE(ok);
  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(entries(dir), std::vector<std::string>{"vomel"});

  // a link into a directory that does not exist
  const std::string link = dir + "/link";
  ASSERT_EQ(::symlink("no/such/dir/file", link.c_str()), 0);
  EXPECT_FALSE(replaceSettingsFile(link, "x", reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_EQ(linkOf(link), "no/such/dir/file");

  // a read-only directory (for a user the permissions bind)
  const std::string ro = dir + "/ro";
  ASSERT_EQ(::mkdir(ro.c_str(), 0755), 0);
  writeFile(ro + "/vomel", old);
  ASSERT_EQ(::chown(ro.c_str(), ::geteuid() == 0 ? 65534 : ::geteuid(), -1), 0);
  ASSERT_EQ(::chmod(ro.c_str(), 0555), 0);
  EXPECT_TRUE(asUser([&]() {
    std::string why;
    return !replaceSettingsFile(ro + "/vomel", "new", why) && why == "Permission denied";
  }));
  EXPECT_EQ(readFile(ro + "/vomel"), old);
  EXPECT_EQ(entries(ro), std::vector<std::string>{"vomel"});
}

}  // namespace
