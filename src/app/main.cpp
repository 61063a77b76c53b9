// The program's entry: translations, the two informational options, the
// toolkit application with its text-file registry, icons and main window.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libintl.h>

#include <fx.h>

#include "app/vomel.h"
#include "tabs/Icons.h"

#include "platform/Gettext.h"

int main(int argc, char* argv[]) {
  std::setlocale(LC_ALL, "");
  std::signal(SIGPIPE, SIG_IGN);

  bindtextdomain(VOMEL_NAME, "./locale");
  bind_textdomain_codeset(VOMEL_NAME, "utf-8");
  textdomain(VOMEL_NAME);

  for (int i = 0; i < argc; i++) {
    if (std::strcmp(argv[i], "-v") == 0 || std::strcmp(argv[i], "--version") == 0) {
      std::fprintf(stdout, "%s %s\n", VOMEL_NAME, VOMEL_VERSION);
      std::fflush(stdout);
      std::exit(0);
    }
    if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
      std::fprintf(stdout, "%s",
                   _("\nUsage: vomel [options] \n\n"
                     "    [options] can be any of the following:\n\n"
                     "        -h, --help         Print (this) help screen and exit.\n"
                     "        -v, --version      Print version information and exit.\n\n"));
      std::fflush(stdout);
      std::exit(0);
    }
  }

  FXApp app(VOMEL_NAME, "");
  app.reg().setAsciiMode(TRUE);
  app.init(argc, argv, TRUE);
  makeAllIcons(&app);
  new vomel(&app);
  app.create();
  return app.run();
}
