#include "support/desk/Desk.h"

#include <X11/Xlib.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "support/os/System.h"

namespace vomeltest {

static std::string visibleWindow(const std::string& title) {
  std::istringstream in(shellOutput("xdotool search --onlyvisible --name " +
                                    shellQuote("^" + title + "$") + " 2>/dev/null"));
  std::string id, last;
  while (in >> id) last = id;
  return last;
}

std::string Desk::find(const std::string& title, int timeoutMs) {
  std::string id;
  waitUntil(
      [&]() {
        id = visibleWindow(title);
        return !id.empty();
      },
      timeoutMs);
  return id;
}

bool Desk::gone(const std::string& title, int timeoutMs) {
  return waitUntil([&]() { return visibleWindow(title).empty(); }, timeoutMs);
}

bool Desk::focus(const std::string& window) {
  if (window.empty()) return false;
  return shell("xdotool windowfocus --sync " + window + " >/dev/null 2>&1") == 0;
}

std::string Desk::focusWindow(const std::string& title, int timeoutMs) {
  std::string id = find(title, timeoutMs);
  if (!id.empty() && !focus(id)) id.clear();
  return id;
}

// The topmost mapped override-redirect child of the root window, 0 for none.
static unsigned long shownPopup() {
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) return 0;
  Window root, parent, *children = NULL;
  unsigned int n = 0;
  unsigned long found = 0;
  if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n; i++) {
      XWindowAttributes a;
      if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable &&
          a.override_redirect)
        found = children[i];
    }
    if (children) XFree(children);
  }
  XCloseDisplay(dpy);
  return found;
}

std::string Desk::popup(int timeoutMs) {
  unsigned long id = 0;
  waitUntil(
      [&]() {
        id = shownPopup();
        return id != 0;
      },
      timeoutMs);
  return id ? std::to_string(id) : "";
}

void Desk::key(const std::string& keys) {
  shell("xdotool key --delay 40 " + keys + " >/dev/null 2>&1");
}

void Desk::type(const std::string& text) {
  shell("xdotool type --delay 20 -- " + shellQuote(text) + " >/dev/null 2>&1");
}

void Desk::move(const std::string& window, int x, int y) {
  shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
        std::to_string(y) + " >/dev/null 2>&1");
}

std::string Desk::pixel(const std::string& window, int x, int y) {
  Geometry g = geometry(window);
  if (g.w < 0) return "";
  std::string out = shellOutput("import -window root -crop 1x1+" + std::to_string(g.x + x) + "+" +
                                std::to_string(g.y + y) + " -depth 8 txt:- 2>/dev/null");
  // After the header line: "0,0: (r,g,b)  #RRGGBB  name".
  std::string::size_type hash = out.find('#', out.find('\n'));
  if (hash == std::string::npos || hash + 7 > out.size()) return "";
  std::string colour = out.substr(hash, 7);
  for (char& c : colour) c = (char)std::tolower((unsigned char)c);
  return colour;
}

void Desk::click(const std::string& window, int x, int y, int count) {
  shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
        std::to_string(y) + " click --repeat " + std::to_string(count) +
        " --delay 80 1 >/dev/null 2>&1");
}

Desk::Geometry Desk::geometry(const std::string& window) {
  Geometry g;
  std::istringstream in(shellOutput("xdotool getwindowgeometry --shell " + window + " 2>/dev/null"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 2, "X=") == 0) g.x = atoi(line.c_str() + 2);
    if (line.compare(0, 2, "Y=") == 0) g.y = atoi(line.c_str() + 2);
    if (line.compare(0, 6, "WIDTH=") == 0) g.w = atoi(line.c_str() + 6);
    if (line.compare(0, 7, "HEIGHT=") == 0) g.h = atoi(line.c_str() + 7);
  }
  return g;
}

void Desk::shot(const std::string& name) {
  const char* dir = getenv("VOMEL_SCREENSHOTS");
  if (!dir || !*dir) return;
  shell("import -window root " + shellQuote(std::string(dir) + "/" + name + ".png") +
        " >/dev/null 2>&1");
}

}  // namespace vomeltest
