#ifndef VOMEL_TESTSUPPORT_DESK_H
#define VOMEL_TESTSUPPORT_DESK_H

#include <string>

namespace vomeltest {

// Keyboard, mouse and screen of the X display through xdotool, for tests that
// drive the whole program. There is no window manager: focus a window before
// sending it keys. Keys and clicks go into the display's event queue in
// order; wait on what they cause, not on time.
class Desk {
public:
  struct Geometry {
    int x = -1, y = -1, w = -1, h = -1;
  };

  // The visible top window titled exactly title (waiting at most timeoutMs); "" when none.
  std::string find(const std::string& title, int timeoutMs = 15000);
  // Waits until no visible top window has that title.
  bool gone(const std::string& title, int timeoutMs = 5000);
  // Gives the window the keyboard focus and waits until it has it.
  bool focus(const std::string& window);
  // find, then focus: the window's id, "" when it did not appear.
  std::string focusWindow(const std::string& title, int timeoutMs = 15000);
  // The menu pane or other popup on show (a mapped override-redirect window
  // on the root), waiting at most timeoutMs; "" when none. Child windows, such
  // as a new tab's, do not count.
  std::string popup(int timeoutMs = 5000);

  // Key names as xdotool takes them, separated by blanks ("ctrl+k Return").
  void key(const std::string& keys);
  void type(const std::string& text);
  // Moves the pointer to x, y inside the window.
  void move(const std::string& window, int x, int y);
  // The colour of the pixel at x, y inside the window as shown, "#rrggbb".
  std::string pixel(const std::string& window, int x, int y);
  // Clicks at x, y inside the window, count times.
  void click(const std::string& window, int x, int y, int count = 1);
  Geometry geometry(const std::string& window);

  // A screenshot of the display as <name>.png in $VOMEL_SCREENSHOTS; nothing when unset.
  void shot(const std::string& name);
};

}  // namespace vomeltest

#endif
