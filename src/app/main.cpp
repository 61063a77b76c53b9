// The program's entry: translations, the two informational options, the
// toolkit application with its text-file registry, icons and main window.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <libintl.h>

#include <fx.h>

#include "app/SettingsStore.h"
#include "app/vomel.h"
#include "platform/SettingsFile.h"
#include "tabs/Icons.h"

#include "platform/Gettext.h"

namespace {

// The registry's application key names the file it reads; while it names a
// place that cannot hold a file, the toolkit reads only its other files.
struct RegistryKey : FXRegistry {
  static FXString FXRegistry::*member() { return &RegistryKey::applicationkey; }
};

// The toolkit's normal font from the settings, or its default when the
// stored description cannot be made into a font.
void checkNormalFont(FXApp& app) {
  try {
    app.getNormalFont()->create();
  } catch (const FXException&) {
    std::fprintf(stderr, _("%s: the stored font \"%s\" cannot be used; using the default font\n"),
                 VOMEL_NAME, app.reg().readStringEntry("SETTINGS", "normalfont", ""));
    // The toolkit keeps and deletes this font object itself: mended in place.
    FXFont* font = app.getNormalFont();
    font->setFont("Sans,90");
    font->create();
    app.reg().writeStringEntry("SETTINGS", "normalfont", font->getFont().text());
  }
}

}  // namespace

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

  // Only a regular file that can be read is handed to the toolkit's reader:
  // a FIFO or a device would hang the start.
  const FXString path = settingsFilePath();
  std::string reason;
  const SettingsFileKind kind = inspectSettingsFile(path.text(), reason);
  const bool skip = kind == SettingsFileKind::NotRegular || kind == SettingsFileKind::Unreadable;
  if (kind == SettingsFileKind::NotRegular)
    std::fprintf(stderr,
                 _("%s: %s is not a regular file: not read, and not replaced at quit; "
                   "using the default settings\n"),
                 VOMEL_NAME, path.text());
  else if (kind == SettingsFileKind::Unreadable)
    std::fprintf(stderr,
                 _("%s: unable to read %s: %s; using the default settings, and the file "
                   "is not replaced\n"),
                 VOMEL_NAME, path.text(), reason.c_str());
  // Lines the toolkit's reader would cut (their rest read as keys of their
  // own) are not taken: the file is read without them.
  std::vector<std::string> dropped;
  bool preloaded =
      kind == SettingsFileKind::Regular && loadWithoutLongLines(app.reg(), path, dropped);
  for (const std::string& what : dropped)
    std::fprintf(stderr,
                 _("%s: %s: the line is longer than the settings reader takes; not taken\n"),
                 VOMEL_NAME, what.c_str());
  FXString& key = app.reg().*RegistryKey::member();
  if (skip || preloaded) key = VOMEL_NAME "/..";  // a directory or no place at all
  app.init(argc, argv, TRUE);
  if (skip || preloaded) key = VOMEL_NAME;
  app.reg().setModified(FALSE);
  checkNormalFont(app);

  makeAllIcons(&app);
  vomel* window = new vomel(&app);
  window->setSettingsFileState(kind, reason.c_str());
  app.create();
  return app.run();
}
