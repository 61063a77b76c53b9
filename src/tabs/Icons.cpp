// The icon set: icon files of the theme directories and built-in images.
#include "tabs/Icons.h"

#include <FXPNGIcon.h>

#include "BuiltinIcons.h"
#include "tabs/Paths.h"

// Icons are blended against these colors; both are white until makeAllIcons reads the real ones.
FXColor menuBlendColor = FXRGB(255, 255, 255);
FXColor listBlendColor = FXRGB(255, 255, 255);

// These globals own their icons. They are NULL before makeAllIcons and again after deleteAllIcons,
// so other code must not delete them or keep copies beyond that.
FXIcon* bigIcon = NULL;
FXIcon* smallIcon = NULL;
FXIcon* ircOwnerIcon = NULL;
FXIcon* ircAdminIcon = NULL;
FXIcon* ircOpIcon = NULL;
FXIcon* ircVoiceIcon = NULL;
FXIcon* ircHalfopIcon = NULL;
FXIcon* ircNormalIcon = NULL;
FXIcon* ircAwayOwnerIcon = NULL;
FXIcon* ircAwayAdminIcon = NULL;
FXIcon* ircAwayOpIcon = NULL;
FXIcon* ircAwayVoiceIcon = NULL;
FXIcon* ircAwayHalfopIcon = NULL;
FXIcon* ircAwayNormalIcon = NULL;
FXIcon* serverIcon = NULL;
FXIcon* connectIcon = NULL;
FXIcon* disconnectIcon = NULL;
FXIcon* quitIcon = NULL;
FXIcon* closeIcon = NULL;
FXIcon* optionsIcon = NULL;
FXIcon* helpIcon = NULL;
FXIcon* serverTabIcon = NULL;
FXIcon* channelTabIcon = NULL;
FXIcon* queryTabIcon = NULL;
FXIcon* clearIcon = NULL;
FXIcon* flagIcon = NULL;

namespace {

const FXColor TRANSPARENT_COLOR = FXRGB(192, 192, 192);

// Only these five names have a built-in image. Any other name gives NULL, which makeIcon turns
// into an empty icon.
const FXuchar* builtinImage(const FXString& name) {
  if (name == "irc_owner.png") return builtin_irc_owner;
  if (name == "irc_admin.png") return builtin_irc_admin;
  if (name == "irc_op.png") return builtin_irc_op;
  if (name == "irc_voice.png") return builtin_irc_voice;
  if (name == "irc_halfop.png") return builtin_irc_halfop;
  return NULL;
}

// An icon that draws nothing: one fully transparent pixel.
void makeEmpty(FXIcon* icon) {
  FXColor* pix;
  // IMAGE_OWNED hands the buffer to the icon, which frees it the FOX way, so it must come from
  // FXMALLOC and not from new.
  FXMALLOC(&pix, FXColor, 1);
  pix[0] = 0;
  icon->setData(pix, IMAGE_OWNED, 1, 1);
}

// The file's pixels blended against `blend`, or NULL when it cannot be opened
// or is no regular file (a FIFO in a theme directory would hang the start).
FXIcon* loadIcon(FXApp* app, const FXString& file, FXColor blend) {
  if (!FXStat::isFile(file)) return NULL;
  FXIcon* icon = new FXPNGIcon(app, NULL, TRANSPARENT_COLOR, 0, 1, 1);
  FXFileStream stream;
  if (!stream.open(file, FXStreamLoad, 8192)) {
    delete icon;
    return NULL;
  }
  if (icon->loadPixels(stream) && icon->getData())
    icon->blend(blend);
  else
    makeEmpty(icon);
  icon->create();
  stream.close();
  return icon;
}

}  // namespace

// A file found on the path wins over the built-in image. NULL comes back only when a file was
// found but could not be opened; a missing file always gives an icon, though perhaps an empty one.
FXIcon* makeIcon(FXApp* app, const FXString& path, const FXString& name, FXbool menu) {
  FXString file = FXPath::search(path, name);
  if (file.empty()) {
    const FXuchar* data = builtinImage(name);
    FXIcon* icon = new FXPNGIcon(app, data, TRANSPARENT_COLOR, 0, 1, 1);
    if (!data || !icon->getData()) makeEmpty(icon);
    icon->create();
    return icon;
  }
  return loadIcon(app, file, menu ? menuBlendColor : listBlendColor);
}

FXIcon* makeAwayIcon(FXApp* app, const FXString& path, const FXString& name) {
  FXIcon* overlay = NULL;
  FXString file = FXPath::search(path, "irc_away.png");
  // Without an overlay file the away icon simply looks like the normal one.
  if (file.empty()) {
    overlay = new FXPNGIcon(app, NULL, TRANSPARENT_COLOR, 0, 1, 1);
    makeEmpty(overlay);
    overlay->create();
  } else {
    overlay = loadIcon(app, file, listBlendColor);
  }
  FXIcon* icon = makeIcon(app, path, name, FALSE);
  if (!icon) {
    // The overlay belongs to this function, so it has to be freed on this way out too.
    delete overlay;
    return NULL;
  }
  if (overlay) {
    // Drawing changes the icon's server image, which exists because makeIcon has called create().
    // The block ends the drawing context before the overlay is deleted.
    FXDCWindow dc(icon);
    dc.drawIcon(overlay, 0, 0);
  }
  delete overlay;
  return icon;
}

FXString checkThemePath(const FXString& path) {
  // "internal" passes without a check on disk. Another path that no longer exists is replaced by
  // the default theme.
  if (path == "internal" || FXStat::exists(path)) return path;
  return defaultThemeDir();
}

namespace {

// The global icons in the order they are made and deleted, with their files.
struct IconEntry {
  FXIcon** global;
  const char* file;
  int kind;  // 0 menu icon of ./icons, 1 flag, 2 theme icon, 3 theme away icon
};
const IconEntry iconEntries[] = {
    {&bigIcon, "big_vomel.png", 0},
    {&smallIcon, "small_vomel.png", 0},
    {&ircOwnerIcon, "irc_owner.png", 2},
    {&ircAdminIcon, "irc_admin.png", 2},
    {&ircOpIcon, "irc_op.png", 2},
    {&ircVoiceIcon, "irc_voice.png", 2},
    {&ircHalfopIcon, "irc_halfop.png", 2},
    {&ircNormalIcon, "irc_normal.png", 2},
    {&ircAwayOwnerIcon, "irc_owner.png", 3},
    {&ircAwayAdminIcon, "irc_admin.png", 3},
    {&ircAwayOpIcon, "irc_op.png", 3},
    {&ircAwayVoiceIcon, "irc_voice.png", 3},
    {&ircAwayHalfopIcon, "irc_halfop.png", 3},
    {&ircAwayNormalIcon, "irc_normal.png", 3},
    {&serverIcon, "server.png", 0},
    {&connectIcon, "connect.png", 0},
    {&disconnectIcon, "disconnect.png", 0},
    {&quitIcon, "door_out.png", 0},
    {&closeIcon, "cross.png", 0},
    {&optionsIcon, "wrench.png", 0},
    {&helpIcon, "help.png", 0},
    {&serverTabIcon, "world.png", 0},
    {&channelTabIcon, "channel.png", 0},
    {&queryTabIcon, "user.png", 0},
    {&clearIcon, "clear.png", 0},
    {&flagIcon, "cz.png", 1},
};

}  // namespace

FXbool makeAllIcons(FXApp* app) {
  menuBlendColor = app->getBaseColor();
  listBlendColor = app->reg().readColorEntry("SETTINGS", "textBackColor", FXRGB(255, 255, 255));
  const FXString theme =
      checkThemePath(app->reg().readStringEntry("SETTINGS", "themePath", defaultThemeDir().text()));
  const FXString icons = iconsDir();

  FXbool result = TRUE;
  for (const IconEntry& e : iconEntries) {
    FXIcon* icon = NULL;
    switch (e.kind) {
      case 0:
        icon = makeIcon(app, icons, e.file, TRUE);
        break;
      case 1:
        icon = makeIcon(app, flagsDir(), e.file, TRUE);
        break;
      case 2:
        icon = makeIcon(app, theme, e.file, FALSE);
        break;
      default:
        icon = makeAwayIcon(app, theme, e.file);
        break;
    }
    *e.global = icon;
    if (!icon) result = FALSE;
  }
  return result;
}

void deleteAllIcons() {
  for (const IconEntry& e : iconEntries) {
    // Deleting NULL does nothing, so icons that were never made, or a second call, do no harm.
    delete *e.global;
    *e.global = NULL;
  }
}
