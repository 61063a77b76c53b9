// The informational options answer without a display and touch no file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Version.h"

namespace {

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string readAll(int fd) {
  std::string s;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, n);
  return s;
}

// Runs the program in a fresh HOME without DISPLAY.
// display: empty for none at all.
Result run(const std::vector<std::string>& args, const std::string& home,
           const std::string& language = "", const std::string& dir = "",
           const std::string& display = "") {
  int out[2], err[2];
  Result r;
  if (pipe(out) != 0 || pipe(err) != 0) return r;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    if (display.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", display.c_str(), 1);
    alarm(20);  // never hang the test
    setenv("HOME", home.c_str(), 1);
    if (language.empty()) {
      setenv("LC_ALL", "C", 1);
    } else {
      setenv("LC_ALL", "C.UTF-8", 1);
      setenv("LANGUAGE", language.c_str(), 1);
    }
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(VOMEL_PROGRAM));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(VOMEL_PROGRAM, argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  r.out = readAll(out[0]);
  r.err = readAll(err[0]);
  close(out[0]);
  close(err[0]);
  waitpid(pid, &r.status, 0);
  return r;
}

const std::string VERSION = "vomel " VOMEL_VERSION "\n";
const std::string USAGE =
    "\nUsage: vomel [options] \n\n"
    "    [options] can be any of the following:\n\n"
    "        -h, --help         Print (this) help screen and exit.\n"
    "        -v, --version      Print version information and exit.\n\n";

class Options : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vomel-options-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    home = tmpl;
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + home + "'";
    (void)std::system(cmd.c_str());
  }
  bool homeIsEmpty() {
    struct stat st;
    return stat((home + "/.foxrc").c_str(), &st) != 0;
  }
  std::string home;
};

TEST_F(Options, InformationalOptionsPrintExactlyAndExitCleanly) {
  const struct {
    std::vector<std::string> args;
    const std::string* expected;
  } cases[] = {
      {{"-v"}, &VERSION},
      {{"--version"}, &VERSION},
      {{"-h"}, &USAGE},
      {{"--help"}, &USAGE},
      {{"-v", "-h"}, &VERSION},
      {{"-h", "-v"}, &USAGE},
      {{"--other", "x", "--help"}, &USAGE},
      {{"-tracelevel", "3", "-v"}, &VERSION},
  };
  for (const auto& c : cases) {
    std::string what = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    Result r = run(c.args, home);
    ASSERT_TRUE(WIFEXITED(r.status)) << what;
    EXPECT_EQ(WEXITSTATUS(r.status), 0) << what;
    EXPECT_EQ(r.out, *c.expected) << what;
    EXPECT_EQ(r.err, "") << what;
    EXPECT_TRUE(homeIsEmpty()) << what;
  }
}

TEST_F(Options, OtherLetterCaseIsNoOption) {
  // Not an option word: the program goes on to open the display, which
  // fails here because the one named does not exist.
  for (const char* arg : {"-V", "--Version", "-H", "--HELP", "-v1", "v"}) {
    Result r = run({arg}, home, "", "", ":59999");
    ASSERT_TRUE(WIFEXITED(r.status) || WIFSIGNALED(r.status)) << arg;
    EXPECT_FALSE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << arg;
    EXPECT_EQ(r.out, "") << arg;
    EXPECT_NE(r.err.find("display"), std::string::npos) << arg << ": " << r.err;
  }
}

TEST_F(Options, UsageIsTranslatedFromTheCataloguesOfTheWorkingDirectory) {
  // The German catalogue is built into the run directory, where the program
  // finds ./locale. Skipped where the C.UTF-8 locale is missing.
  if (!setlocale(LC_ALL, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
  setlocale(LC_ALL, "C");
  Result r = run({"--help"}, home, "de", VOMEL_RUNDIR);
  ASSERT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 0);
  EXPECT_EQ(r.out.rfind("\nAufruf: vomel [Optionen] \n", 0), 0u) << r.out;
  EXPECT_EQ(r.err, "");
  // elsewhere there is no catalogue: the source text
  r = run({"--help"}, home, "de", "/");
  EXPECT_EQ(r.out, USAGE);
}

}  // namespace
