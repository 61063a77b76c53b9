// Draws the program's icon files: window, menu and tab icons, country
// flags, the default nick-icon theme and the built-in nick-status images.
// Usage: drawicons <icons directory>
#include <fx.h>
#include <FXPNGImage.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Paints small pictures pixel by pixel and writes them as PNG files below the directory given on
// the command line. Each picture starts as an empty Canvas, gets its shapes in order and goes to
// save. Shapes overwrite what is beneath them without blending, so the order of calls decides what
// is seen, and colour 0 erases back to transparent. Edges are hard, as a pixel is either inside a
// shape or not. Where outline is used it comes last, because it works from the finished
// silhouette.
struct Canvas {
  FXint w, h;
  // Pixels are stored row by row, (x, y) at y * w + x. They start as 0, whose alpha of 0 makes
  // them transparent, and outline relies on that to tell ground from drawing.
  std::vector<FXColor> px;
  Canvas(FXint width, FXint height) : w(width), h(height), px(width * height, 0) {}

  // Points off the canvas are dropped, so the shapes built on this may reach over the edge and are
  // simply cut off.
  void set(FXint x, FXint y, FXColor c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[y * w + x] = c;
  }
  // Both corners are included: rect(2, 1, 13, 4, c) fills 12 by 4 pixels.
  void rect(FXint x0, FXint y0, FXint x1, FXint y1, FXColor c) {
    for (FXint y = y0; y <= y1; y++)
      for (FXint x = x0; x <= x1; x++) set(x, y, c);
  }
  void frame(FXint x0, FXint y0, FXint x1, FXint y1, FXColor c) {
    for (FXint x = x0; x <= x1; x++) {
      set(x, y0, c);
      set(x, y1, c);
    }
    for (FXint y = y0; y <= y1; y++) {
      set(x0, y, c);
      set(x1, y, c);
    }
  }
  // Filled ellipse centred at (cx, cy) in pixel-centre coordinates.
  void ellipse(double cx, double cy, double rx, double ry, FXColor c) {
    for (FXint y = 0; y < h; y++)
      for (FXint x = 0; x < w; x++) {
        // The 0.5 tests the middle of the pixel. With centre 8 and radius 7.5, pixel (0, 7) gives
        // 7.5² + 0.5² = 56.5, above 56.25, and stays out. Such a disc therefore fills columns 1 to
        // 14 of 16 and leaves room for a one-pixel outline.
        double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) set(x, y, c);
      }
  }
  void disc(double cx, double cy, double r, FXColor c) { ellipse(cx, cy, r, r, c); }
  void ring(double cx, double cy, double r, double width, FXColor c) {
    for (FXint y = 0; y < h; y++)
      for (FXint x = 0; x < w; x++) {
        // The band grows inwards from r, so a ring with the radius of a disc edges it without
        // making it larger.
        double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (d <= r && d >= r - width) set(x, y, c);
      }
  }
  // Thick segment from (x0, y0) to (x1, y1).
  void line(double x0, double y0, double x1, double y1, double width, FXColor c) {
    // Each pixel is measured against the nearest point of the segment. t is that point's place
    // along it, 0 at the start and 1 at the end; clamping it gives round ends. A segment of length
    // zero would divide by zero, so t stays 0 and a dot is drawn.
    double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    for (FXint y = 0; y < h; y++)
      for (FXint x = 0; x < w; x++) {
        double px0 = x + 0.5 - x0, py0 = y + 0.5 - y0;
        double t = len2 > 0 ? (px0 * vx + py0 * vy) / len2 : 0;
        if (t < 0) t = 0;
        if (t > 1) t = 1;
        double dx = px0 - t * vx, dy = py0 - t * vy;
        // Compares squares to avoid a root: a width of 3 allows a squared distance of 2.25.
        if (dx * dx + dy * dy <= width * width / 4) set(x, y, c);
      }
  }
  // Pixel grid: '#' is drawn in `c`, anything else is left alone.
  void grid(FXint x0, FXint y0, const char* const* rows, FXint n, FXColor c, FXint scale = 1) {
    // Each row ends at its NUL, so rows may differ in length, but n must not exceed the number of
    // rows. With scale 2 each cell becomes a block of 2 by 2 pixels.
    for (FXint r = 0; r < n; r++)
      for (FXint i = 0; rows[r][i]; i++)
        if (rows[r][i] == '#')
          rect(x0 + i * scale, y0 + r * scale, x0 + i * scale + scale - 1,
               y0 + r * scale + scale - 1, c);
  }
  // A one-pixel darker edge around every drawn pixel that borders the ground.
  void outline(FXColor c) {
    // Neighbours are looked up in a copy. In px itself, edge pixels just painted could count as
    // drawing in a later test.
    std::vector<FXColor> old = px;
    for (FXint y = 0; y < h; y++)
      for (FXint x = 0; x < w; x++) {
        if (FXALPHAVAL(old[y * w + x]) != 0) continue;
        for (FXint dy = -1; dy <= 1; dy++)
          for (FXint dx = -1; dx <= 1; dx++) {
            FXint xx = x + dx, yy = y + dy;
            // All eight neighbours count, so the edge closes around diagonal corners too. A
            // neighbour that already has the edge colour is passed over, so parts drawn in that
            // colour get no second edge.
            if ((dx || dy) && xx >= 0 && yy >= 0 && xx < w && yy < h &&
                FXALPHAVAL(old[yy * w + xx]) != 0 && old[yy * w + xx] != c) {
              px[y * w + x] = c;
            }
          }
      }
  }
};

bool save(const Canvas& cv, const FXString& path) {
  FXFileStream out;
  if (!out.open(path, FXStreamSave)) {
    fprintf(stderr, "drawicons: cannot write %s\n", path.text());
    return false;
  }
  // The PNG writer takes the pixels as one block of w * h colours in the row order of px.
  bool ok = fxsavePNG(out, cv.px.data(), cv.w, cv.h);
  out.close();
  return ok;
}

// FXRGB sets the alpha to 255, so even black differs from the 0 of the transparent ground.
const FXColor BLACK = FXRGB(0, 0, 0);
const FXColor WHITE = FXRGB(255, 255, 255);
const FXColor DARK = FXRGB(40, 40, 40);

// Status characters, 16 by 16, black on a transparent ground.
const char* const OWNER[] = {
    "................", "................", ".......##.......", ".......##.......",
    "..##...##...##..", "...###.##.###...", ".....######.....", "......####......",
    ".....######.....", "...###.##.###...", "..##...##...##..", ".......##.......",
    ".......##.......", "................", "................", "................"};
const char* const ADMIN[] = {
    "................", ".......##.......", ".......##.......", ".......##.......",
    ".......##.......", ".......##.......", ".......##.......", ".......##.......",
    ".......##.......", ".......##.......", "................", "................",
    ".......##.......", ".......##.......", "................", "................"};
const char* const OP[] = {
    "................", "................", ".....######.....", "...##......##...",
    "..##........##..", "..#...####...#..", ".##..##..#...##.", ".#..##...#...#..",
    ".#..#....#...#..", ".#..#...##..##..", ".#..##.###.##...", ".##..###.###....",
    "..##............", "...##.....##....", ".....######.....", "................"};
const char* const VOICE[] = {
    "................", "................", "................", ".......##.......",
    ".......##.......", ".......##.......", ".......##.......", "..############..",
    "..############..", ".......##.......", ".......##.......", ".......##.......",
    ".......##.......", "................", "................", "................"};
const char* const HALFOP[] = {
    "................", "................", "..###.......##..", ".#...#.....##...",
    ".#...#....##....", "..###....##.....", ".........##.....", "........##......",
    ".......##.......", "......##........", ".....##...###...", "....##...#...#..",
    "...##....#...#..", "..##......###...", "................", "................"};

// Large letters for the window icons.
const char* const LETTER_V[] = {"#.....#", "#.....#", ".#...#.", ".#...#.",
                                "..#.#..", "..#.#..", "...#..."};
// Seven rows, of which the blank sixth separates the hook from the dot.
const char* const QUESTION[] = {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};

void drawStatus(const FXString& dir, const char* name, const char* const* rows) {
  Canvas cv(16, 16);
  cv.grid(0, 0, rows, 16, BLACK);
  save(cv, dir + PATHSEPSTRING + name);
}

// Coloured status badge of the default theme.
void drawBadge(const FXString& dir, const char* name, FXColor fill, const char* const* rows) {
  Canvas cv(16, 16);
  // The ring and the glyph replace pixels of the disc, so the disc has to come first. Without rows
  // the badge stays plain.
  cv.disc(8, 8, 7.5, fill);
  cv.ring(8, 8, 7.5, 1.0, DARK);
  if (rows) cv.grid(0, 0, rows, 16, WHITE);
  save(cv, dir + PATHSEPSTRING + name);
}

void drawBubble(Canvas& cv, FXint size) {
  // Coordinates are given for a 16-pixel icon and multiplied by s, which is 1 or 2 here.
  double s = size / 16.0;
  cv.ellipse(8 * s, 7 * s, 7.5 * s, 6 * s, FXRGB(40, 110, 200));
  cv.line(4 * s, 11 * s, 2 * s, 15.5 * s, 2.5 * s, FXRGB(40, 110, 200));
  // The letter can only grow in whole steps, so size should be a multiple of 16. At 32 the corner
  // is (9, 7) and the 7 by 7 letter covers 14 by 14 pixels.
  cv.grid((FXint)(4.5 * s), (FXint)(3.5 * s), LETTER_V, 7, WHITE, size / 16);
  cv.outline(FXRGB(20, 50, 110));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: drawicons <icons directory>\n");
    return 2;
  }
  const FXString root = argv[1];
  const FXString flags = root + PATHSEPSTRING + "flags";
  // The theme and builtin directories receive the same five status file names; only the directory
  // tells the white-on-colour badges from the plain black signs.
  const FXString theme = root + PATHSEPSTRING + "default";
  const FXString builtin = root + PATHSEPSTRING + "builtin";
  // Creates one level only, so the root directory has to exist already. On a repeated run the
  // directories are there and the files are written again.
  FXDir::create(flags);
  FXDir::create(theme);
  FXDir::create(builtin);

  // Built-in status images
  drawStatus(builtin, "irc_owner.png", OWNER);
  drawStatus(builtin, "irc_admin.png", ADMIN);
  drawStatus(builtin, "irc_op.png", OP);
  drawStatus(builtin, "irc_voice.png", VOICE);
  drawStatus(builtin, "irc_halfop.png", HALFOP);

  // Default theme
  drawBadge(theme, "irc_owner.png", FXRGB(150, 60, 190), OWNER);
  drawBadge(theme, "irc_admin.png", FXRGB(210, 50, 50), ADMIN);
  drawBadge(theme, "irc_op.png", FXRGB(40, 160, 60), OP);
  drawBadge(theme, "irc_voice.png", FXRGB(230, 170, 20), VOICE);
  drawBadge(theme, "irc_halfop.png", FXRGB(50, 130, 210), HALFOP);
  {
    Canvas cv(16, 16);
    cv.disc(8, 8, 6.8, FXRGB(170, 170, 170));
    cv.ring(8, 8, 6.8, 1.0, FXRGB(100, 100, 100));
    save(cv, theme + PATHSEPSTRING + "irc_normal.png");
  }
  {
    // Away overlay: a small moon in the lower right, inside the badges (an
    // icon's transparent parts stay transparent under the overlay).
    Canvas cv(16, 16);
    cv.disc(10.5, 10.5, 2.8, FXRGB(250, 230, 90));
    // Colour 0 cuts a second disc out of the first and leaves a crescent open to the upper right.
    // The outline comes afterwards so that it follows the cut as well.
    cv.disc(11.8, 9.4, 2.2, 0);
    cv.outline(FXRGB(90, 80, 20));
    save(cv, theme + PATHSEPSTRING + "irc_away.png");
  }

  // Window icons
  {
    // The bubble is drawn anew for each size instead of being shrunk, which keeps the small one
    // sharp.
    Canvas big(32, 32);
    drawBubble(big, 32);
    save(big, root + PATHSEPSTRING + "big_vomel.png");
    Canvas small(16, 16);
    drawBubble(small, 16);
    save(small, root + PATHSEPSTRING + "small_vomel.png");
  }

  // Menu icons
  {
    Canvas cv(16, 16);  // server: three rack units
    for (FXint i = 0; i < 3; i++) {
      // The units start at rows 1, 6 and 11 and are four rows high, which leaves rows 5 and 10
      // transparent between them.
      FXint y = 1 + i * 5;
      cv.rect(2, y, 13, y + 3, FXRGB(150, 155, 165));
      cv.frame(2, y, 13, y + 3, FXRGB(70, 75, 85));
      cv.rect(10, y + 1, 11, y + 2, FXRGB(60, 200, 60));
      cv.rect(4, y + 1, 7, y + 1, FXRGB(70, 75, 85));
    }
    save(cv, root + PATHSEPSTRING + "server.png");
  }
  {
    Canvas cv(16, 16);  // connect: two plug halves joined
    cv.rect(1, 6, 6, 9, FXRGB(60, 170, 60));
    cv.rect(9, 6, 14, 9, FXRGB(60, 170, 60));
    // Bridges the gap in columns 7 and 8, so the outline runs around one joined shape.
    cv.rect(6, 7, 9, 8, FXRGB(60, 170, 60));
    cv.rect(14, 4, 15, 11, FXRGB(40, 120, 40));
    cv.rect(0, 4, 1, 11, FXRGB(40, 120, 40));
    cv.outline(FXRGB(30, 80, 30));
    save(cv, root + PATHSEPSTRING + "connect.png");
  }
  {
    Canvas cv(16, 16);  // disconnect: the halves apart with a gap
    cv.rect(0, 6, 4, 9, FXRGB(200, 60, 50));
    cv.rect(11, 6, 15, 9, FXRGB(200, 60, 50));
    cv.line(6, 3, 6.5, 5.5, 1.2, FXRGB(120, 30, 20));
    cv.line(9.5, 10.5, 10, 13, 1.2, FXRGB(120, 30, 20));
    // x = 8 lies between two pixel columns, each with its middle exactly 0.5 away, so a width of 1
    // paints both columns 7 and 8.
    cv.line(8, 2, 8, 14, 1.0, FXRGB(120, 30, 20));
    // The strokes have a red of 120, not the 110 used here, so they get an edge like the plug
    // halves.
    cv.outline(FXRGB(110, 30, 20));
    save(cv, root + PATHSEPSTRING + "disconnect.png");
  }
  {
    Canvas cv(16, 16);  // door with an arrow going out
    cv.rect(2, 1, 9, 14, FXRGB(150, 95, 45));
    cv.frame(2, 1, 9, 14, FXRGB(90, 55, 20));
    cv.rect(7, 8, 7, 8, FXRGB(250, 220, 80));
    // The shaft and both strokes of the arrowhead end at (15, 7.5), which makes the tip.
    cv.line(9, 7.5, 15, 7.5, 2.0, FXRGB(40, 140, 40));
    cv.line(12, 4.5, 15, 7.5, 2.0, FXRGB(40, 140, 40));
    cv.line(12, 10.5, 15, 7.5, 2.0, FXRGB(40, 140, 40));
    save(cv, root + PATHSEPSTRING + "door_out.png");
  }
  {
    Canvas cv(16, 16);  // cross
    cv.line(3, 3, 13, 13, 3.0, FXRGB(220, 40, 40));
    cv.line(13, 3, 3, 13, 3.0, FXRGB(220, 40, 40));
    cv.outline(FXRGB(120, 20, 20));
    save(cv, root + PATHSEPSTRING + "cross.png");
  }
  {
    Canvas cv(16, 16);  // wrench
    cv.line(3, 13, 10, 6, 3.0, FXRGB(140, 145, 155));
    cv.disc(11, 5, 4, FXRGB(140, 145, 155));
    // Erases the jaw from the head. It has to come after the head, which would fill it again, and
    // before the outline, which edges the opening.
    cv.disc(13, 3, 2, 0);
    cv.outline(FXRGB(60, 65, 75));
    save(cv, root + PATHSEPSTRING + "wrench.png");
  }
  {
    Canvas cv(16, 16);  // help
    cv.disc(8, 8, 7.5, FXRGB(40, 110, 200));
    // Drawn twice, one column apart, the sign gets thicker strokes and covers columns 5 to 10, the
    // middle of the icon.
    cv.grid(5, 2, QUESTION, 7, WHITE, 1);
    cv.grid(6, 2, QUESTION, 7, WHITE, 1);
    cv.outline(FXRGB(20, 50, 110));
    save(cv, root + PATHSEPSTRING + "help.png");
  }
  {
    Canvas cv(16, 16);  // world
    cv.disc(8, 8, 7.5, FXRGB(60, 130, 220));
    cv.ellipse(5, 6, 3, 2.5, FXRGB(70, 170, 70));
    cv.ellipse(11, 10, 2.5, 3.5, FXRGB(70, 170, 70));
    cv.ellipse(9, 3, 2, 1, FXRGB(70, 170, 70));
    // Comes after the land so that the rim stays unbroken where land reaches it.
    cv.ring(8, 8, 7.5, 1.0, FXRGB(20, 60, 130));
    save(cv, root + PATHSEPSTRING + "world.png");
  }
  {
    Canvas cv(16, 16);  // channel: a hash sign
    FXColor c = FXRGB(30, 120, 70);
    cv.line(6, 2, 4.5, 14, 2.0, c);
    cv.line(11.5, 2, 10, 14, 2.0, c);
    cv.line(2, 5.5, 14, 5.5, 2.0, c);
    cv.line(1.5, 10.5, 13.5, 10.5, 2.0, c);
    save(cv, root + PATHSEPSTRING + "channel.png");
  }
  {
    Canvas cv(16, 16);  // user: head and shoulders
    // The ellipse runs past the bottom of the canvas, so only its upper part shows as shoulders.
    // The head ends in row 7 and the shoulders begin in row 9; the outline fills row 8 between
    // them.
    cv.ellipse(8, 15, 6.5, 6, FXRGB(60, 110, 190));
    cv.disc(8, 5, 3.5, FXRGB(240, 190, 140));
    cv.outline(FXRGB(60, 50, 40));
    save(cv, root + PATHSEPSTRING + "user.png");
  }
  {
    Canvas cv(16, 16);  // clear: a broom
    cv.line(13, 1, 7, 9, 1.6, FXRGB(140, 90, 40));
    // Five bristles run from the joint at (7, 9) to x = 1, 2.5, 4, 5.5 and 7 at the bottom. The
    // rectangle drawn next covers the joint.
    for (FXint i = 0; i < 5; i++) cv.line(7, 9, 1 + i * 1.5, 15, 1.2, FXRGB(220, 180, 60));
    cv.rect(6, 8, 8, 10, FXRGB(180, 40, 40));
    save(cv, root + PATHSEPSTRING + "clear.png");
  }

  // Flags, 16 by 11
  struct Stripes {
    const char* name;
    bool vertical;
    // The colours run from left to right if vertical is set, otherwise from top to bottom.
    FXColor a, b, c;
  };
  const Stripes stripes[] = {
      {"nl.png", false, FXRGB(174, 28, 40), WHITE, FXRGB(33, 70, 139)},
      {"de.png", false, BLACK, FXRGB(221, 0, 0), FXRGB(255, 206, 0)},
      {"at.png", false, FXRGB(200, 16, 46), WHITE, FXRGB(200, 16, 46)},
      {"hu.png", false, FXRGB(206, 41, 57), WHITE, FXRGB(71, 112, 80)},
      {"ru.png", false, WHITE, FXRGB(0, 57, 166), FXRGB(213, 43, 30)},
      {"fr.png", true, FXRGB(0, 35, 149), WHITE, FXRGB(237, 41, 57)},
      {"it.png", true, FXRGB(0, 146, 70), WHITE, FXRGB(206, 43, 55)},
      {"be.png", true, BLACK, FXRGB(253, 218, 36), FXRGB(239, 51, 64)},
      {"ie.png", true, FXRGB(22, 155, 98), WHITE, FXRGB(255, 136, 62)},
  };
  for (const Stripes& s : stripes) {
    Canvas cv(16, 11);
    for (FXint y = 0; y < 11; y++)
      for (FXint x = 0; x < 16; x++) {
        // Whole-number division shares out the remainder: 16 columns give bands of 6, 5 and 5, and
        // 11 rows give 4, 4 and 3.
        FXint band = s.vertical ? (x * 3) / 16 : (y * 3) / 11;
        cv.set(x, y, band == 0 ? s.a : band == 1 ? s.b : s.c);
      }
    save(cv, flags + PATHSEPSTRING + s.name);
  }
  {
    Canvas cv(16, 11);  // cz: white over red with a blue wedge
    for (FXint y = 0; y < 11; y++)
      for (FXint x = 0; x < 16; x++) {
        // The last blue column of the row. For rows 0 to 5 it is 0, 1, 3, 4, 6 and 8, and then it
        // shrinks again in mirror image, with the tip in the middle row.
        FXint reach = y <= 5 ? (y * 8) / 5 : ((10 - y) * 8) / 5;
        // Eleven rows cannot be halved, so the middle row, to the right of the wedge, goes to
        // white.
        FXColor c = y < 5 || (y == 5 && x > reach) ? WHITE : FXRGB(215, 20, 26);
        if (y == 5 && x > reach) c = WHITE;
        if (x <= reach) c = FXRGB(17, 69, 126);
        cv.set(x, y, c);
      }
    save(cv, flags + PATHSEPSTRING + "cz.png");
  }
  {
    Canvas cv(16, 11);  // pl
    cv.rect(0, 0, 15, 4, WHITE);
    cv.rect(0, 5, 15, 10, FXRGB(220, 20, 60));
    save(cv, flags + PATHSEPSTRING + "pl.png");
  }
  {
    Canvas cv(16, 11);  // se
    cv.rect(0, 0, 15, 10, FXRGB(0, 106, 167));
    cv.rect(0, 4, 15, 6, FXRGB(254, 204, 0));
    // The upright bar is left of the centre, while the level bar fills the middle three of the 11
    // rows.
    cv.rect(4, 0, 6, 10, FXRGB(254, 204, 0));
    save(cv, flags + PATHSEPSTRING + "se.png");
  }
  {
    Canvas cv(16, 11);  // unknown: grey with a question mark
    cv.rect(0, 0, 15, 10, FXRGB(200, 200, 200));
    cv.frame(0, 0, 15, 10, FXRGB(120, 120, 120));
    cv.grid(5, 2, QUESTION, 7, FXRGB(60, 60, 60), 1);
    cv.grid(6, 2, QUESTION, 7, FXRGB(60, 60, 60), 1);
    save(cv, flags + PATHSEPSTRING + "unknown.png");
  }
  return 0;
}
