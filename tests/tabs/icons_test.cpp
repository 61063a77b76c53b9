// The icon set: theme look-up, built-in images, blending, away overlays and
// makeAllIcons, each in a temporary working directory.
#include <gtest/gtest.h>

#include <fx.h>
#include <FXPNGIcon.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/tabs/RecorderWindow.h"
#include "tabs/Icons.h"

namespace {

// Writes a w by h PNG filled with `fill`, with a transparent first pixel.
void writePng(const std::string& path, FXint w, FXint h, FXColor fill) {
  std::vector<FXColor> px(w * h, fill);
  // Zero clears the alpha as well, which makes pixel (0, 0) the place where the blend colour
  // shows.
  px[0] = 0;
  FXFileStream out;
  ASSERT_TRUE(out.open(path.c_str(), FXStreamSave));
  ASSERT_TRUE(fxsavePNG(out, px.data(), w, h));
  out.close();
}

// The pixel (x, y) as the display holds it.
FXColor pixel(FXIcon* icon, FXint x, FXint y) {
  // restore() reads the pixels back from the display into the client-side buffer, which is what
  // getPixel looks at.
  icon->restore();
  // Alpha is forced to 255 because FXRGB colours carry that alpha, and the tests compare against
  // them.
  return icon->getPixel(x, y) | FXRGBA(0, 0, 0, 255);
}

// The pixel at (0, 0) after drawing `icon` over a ground of `ground`.
FXColor drawnOver(FXIcon* icon, FXColor ground) {
  // IMAGE_KEEP keeps the client-side pixel buffer, and create() makes the display-side image that
  // the drawing context needs.
  FXImage img(icon->getApp(), NULL, IMAGE_KEEP, 4, 4);
  img.create();
  {
    // The context lives in its own block so that drawing has ended before restore() reads the
    // image back.
    FXDCWindow dc(&img);
    dc.setForeground(ground);
    dc.fillRectangle(0, 0, 4, 4);
    dc.drawIcon(icon, 0, 0);
  }
  img.restore();
  return img.getPixel(0, 0) | FXRGBA(0, 0, 0, 255);
}

class IconTest : public ::testing::Test {
protected:
  void SetUp() override {
    app = tabTestApp();
    char tmpl[] = "/tmp/vomel-icontest.XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    ASSERT_EQ(::getcwd(oldcwd, sizeof(oldcwd)), oldcwd);
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    menuBlendColor = FXRGB(212, 208, 200);
    listBlendColor = FXRGB(255, 255, 255);
  }
  void TearDown() override {
    ASSERT_EQ(::chdir(oldcwd), 0);
    std::string cmd = "rm -rf '" + dir + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    app->reg().deleteEntry("SETTINGS", "themePath");
    app->reg().deleteEntry("SETTINGS", "textBackColor");
  }
  void copyIcons() {
    std::string cmd = std::string("cp -r '") + VOMEL_SOURCE_DIR + "/icons' '" + dir + "/icons'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  void deleteGlobals() { deleteAllIcons(); }
  FXApp* app;
  std::string dir;
  char oldcwd[4096];
};

TEST_F(IconTest, CheckThemePath) {
  ASSERT_EQ(::mkdir("mytheme", 0755), 0);
  EXPECT_EQ(checkThemePath("internal"), FXString("internal"));
  EXPECT_EQ(checkThemePath("mytheme"), FXString("mytheme"));
  EXPECT_EQ(checkThemePath((dir + "/mytheme").c_str()), FXString((dir + "/mytheme").c_str()));
  EXPECT_EQ(checkThemePath("nothere"), FXString("." PATHSEPSTRING "icons" PATHSEPSTRING "default"));
  EXPECT_EQ(checkThemePath("Internal"),
            FXString("." PATHSEPSTRING "icons" PATHSEPSTRING "default"));
}

TEST_F(IconTest, BuiltInImagesAndEmptyIcons) {
  const char* builtins[] = {"irc_owner.png", "irc_admin.png", "irc_op.png", "irc_voice.png",
                            "irc_halfop.png"};
  for (const char* name : builtins) {
    FXIcon* icon = makeIcon(app, "internal", name, FALSE);
    ASSERT_NE(icon, nullptr) << name;
    EXPECT_EQ(icon->getWidth(), 16) << name;
    EXPECT_EQ(icon->getHeight(), 16) << name;
    // A nonzero id shows that the icon already exists on the display, so the caller need not call
    // create().
    EXPECT_NE(icon->id(), 0u);
    delete icon;
  }
  // No built-in image for other names: an empty, created icon.
  for (const char* name : {"irc_normal.png", "irc_away.png", "server.png", "IRC_OP.png"}) {
    FXIcon* icon = makeIcon(app, "internal", name, TRUE);
    ASSERT_NE(icon, nullptr) << name;
    EXPECT_EQ(icon->getWidth(), 1) << name;
    EXPECT_NE(icon->id(), 0u);
    // The ground colour must show through unchanged, which proves the single pixel of the empty
    // icon is transparent.
    EXPECT_EQ(drawnOver(icon, FXRGB(1, 2, 3)), FXRGB(1, 2, 3)) << name;
    delete icon;
  }
  // With an empty overlay the away variant looks like the plain icon.
  FXIcon* plain = makeIcon(app, "internal", "irc_op.png", FALSE);
  // There is no built-in irc_away.png, so the overlay used here is the empty icon.
  FXIcon* away = makeAwayIcon(app, "internal", "irc_op.png");
  plain->restore();
  away->restore();
  for (FXint y = 0; y < 16; y++)
    for (FXint x = 0; x < 16; x++)
      ASSERT_EQ(plain->getPixel(x, y) & 0xffffff, away->getPixel(x, y) & 0xffffff);
  delete plain;
  delete away;
}

TEST_F(IconTest, FilesAreBlendedByUse) {
  ASSERT_EQ(::mkdir("theme", 0755), 0);
  writePng("theme/irc_op.png", 8, 8, FXRGB(200, 0, 0));
  FXIcon* list = makeIcon(app, "theme", "irc_op.png", FALSE);
  FXIcon* menu = makeIcon(app, "theme", "irc_op.png", TRUE);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(list->getWidth(), 8);  // the file, not the built-in image
  // The last argument of makeIcon picks the blend colour for transparent pixels: FALSE takes
  // listBlendColor, TRUE takes menuBlendColor. Opaque pixels such as (3, 3) keep their own colour.
  EXPECT_EQ(pixel(list, 0, 0), listBlendColor);
  EXPECT_EQ(pixel(menu, 0, 0), menuBlendColor);
  EXPECT_EQ(pixel(list, 3, 3), FXRGB(200, 0, 0));
  delete list;
  delete menu;
}

TEST_F(IconTest, ThemeListFindsEachFileInTheFirstDirectoryThatHasIt) {
  ASSERT_EQ(::mkdir("a", 0755), 0);
  ASSERT_EQ(::mkdir("b", 0755), 0);
  // The widths tell the sources apart: irc_op.png exists in both directories and must come out 4
  // wide from a, not 6 from b, while irc_voice.png is found only in b and is 5 wide.
  writePng("a/irc_op.png", 4, 4, FXRGB(0, 200, 0));
  writePng("b/irc_op.png", 6, 6, FXRGB(0, 0, 200));
  writePng("b/irc_voice.png", 5, 5, FXRGB(0, 0, 200));
  FXString list = FXString("a") + PATHLISTSEPSTRING + "b";
  FXIcon* op = makeIcon(app, list, "irc_op.png", FALSE);
  FXIcon* voice = makeIcon(app, list, "irc_voice.png", FALSE);
  EXPECT_EQ(op->getWidth(), 4);
  EXPECT_EQ(voice->getWidth(), 5);
  delete op;
  delete voice;
}

TEST_F(IconTest, AwayOverlayIsDrawnOverTheNickIcon) {
  ASSERT_EQ(::mkdir("theme", 0755), 0);
  writePng("theme/irc_normal.png", 8, 8, FXRGB(100, 100, 100));
  std::vector<FXColor> px(8 * 8, 0);
  // Pixels are stored row by row, so index 5 * 8 + 5 = 45 is (5, 5), the one opaque pixel of the
  // overlay.
  px[5 * 8 + 5] = FXRGB(255, 255, 0);
  {
    // The block closes the stream, so the file is complete before makeAwayIcon reads it.
    FXFileStream out;
    ASSERT_TRUE(out.open("theme/irc_away.png", FXStreamSave));
    ASSERT_TRUE(fxsavePNG(out, px.data(), 8, 8));
  }
  FXIcon* away = makeAwayIcon(app, "theme", "irc_normal.png");
  ASSERT_NE(away, nullptr);
  EXPECT_EQ(pixel(away, 5, 5), FXRGB(255, 255, 0));
  EXPECT_EQ(pixel(away, 3, 3), FXRGB(100, 100, 100));
  delete away;
}

TEST_F(IconTest, BrokenFiles) {
  ASSERT_EQ(::mkdir("theme", 0755), 0);
  { std::ofstream("theme/irc_op.png") << "not a png"; }
  FXIcon* icon = makeIcon(app, "theme", "irc_op.png", FALSE);
  ASSERT_NE(icon, nullptr);  // no valid PNG: an empty icon
  EXPECT_EQ(icon->getWidth(), 1);
  delete icon;

  // A found file that cannot be opened (a socket) gives NULL.
  int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un addr = {};
  addr.sun_family = AF_UNIX;
  strcpy(addr.sun_path, "theme/irc_voice.png");
  ASSERT_EQ(::bind(s, (sockaddr*)&addr, sizeof(addr)), 0);
  EXPECT_EQ(makeIcon(app, "theme", "irc_voice.png", FALSE), nullptr);
  EXPECT_EQ(makeAwayIcon(app, "theme", "irc_voice.png"), nullptr);
  ::close(s);

  // A FIFO where an icon file should be: not opened, so the start goes on.
  ASSERT_EQ(::mkfifo("theme/irc_halfop.png", 0600), 0);
  EXPECT_EQ(makeIcon(app, "theme", "irc_halfop.png", FALSE), nullptr);
}

TEST_F(IconTest, MakeAllIconsWithoutFilesAndWithTheProjectIcons) {
  app->reg().writeStringEntry("SETTINGS", "themePath", "internal");
  app->reg().writeColorEntry("SETTINGS", "textBackColor", FXRGB(10, 20, 30));
  EXPECT_TRUE(makeAllIcons(app));  // missing files never fail
  EXPECT_EQ(listBlendColor, FXRGB(10, 20, 30));
  EXPECT_EQ(menuBlendColor, app->getBaseColor());
  EXPECT_EQ(ircOpIcon->getWidth(), 16);
  EXPECT_EQ(ircNormalIcon->getWidth(), 1);
  EXPECT_EQ(serverIcon->getWidth(), 1);
  deleteGlobals();

  copyIcons();
  app->reg().writeStringEntry("SETTINGS", "themePath", "nothere");  // falls back to the default
  EXPECT_TRUE(makeAllIcons(app));
  EXPECT_EQ(bigIcon->getWidth(), 32);
  EXPECT_EQ(smallIcon->getWidth(), 16);
  EXPECT_EQ(ircNormalIcon->getWidth(), 16);
  EXPECT_EQ(flagIcon->getWidth(), 16);
  EXPECT_EQ(flagIcon->getHeight(), 11);
  // The away variant of a theme icon carries the overlay.
  ircNormalIcon->restore();
  ircAwayNormalIcon->restore();
  int differ = 0;
  for (FXint y = 0; y < 16; y++)
    for (FXint x = 0; x < 16; x++)
      if ((ircNormalIcon->getPixel(x, y) & 0xffffff) !=
          (ircAwayNormalIcon->getPixel(x, y) & 0xffffff))
        differ++;
  EXPECT_GT(differ, 0);
  deleteGlobals();

  // One unopenable file makes the result FALSE and leaves that icon NULL.
  ASSERT_EQ(::unlink("icons/cross.png"), 0);
  int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr = {};
  addr.sun_family = AF_UNIX;
  strcpy(addr.sun_path, "icons/cross.png");
  ASSERT_EQ(::bind(s, (sockaddr*)&addr, sizeof(addr)), 0);
  EXPECT_FALSE(makeAllIcons(app));
  EXPECT_EQ(closeIcon, nullptr);
  EXPECT_NE(optionsIcon, nullptr);
  ::close(s);
  deleteGlobals();
}

}  // namespace
