#ifndef VOMEL_TESTS_MODALDRIVER_H
#define VOMEL_TESTS_MODALDRIVER_H

// Drives modal dialogs from a timer: each step runs from the event loop of
// whatever modal run is active at that moment (nested runs included).

#include <gtest/gtest.h>

#include <fx.h>
#include <fxkeys.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class ModalDriver : public FXObject {
  FXDECLARE(ModalDriver)
public:
  enum { ID_STEP = 1 };

  explicit ModalDriver(FXApp* a = NULL) : app(a) {}
  ~ModalDriver() {
    if (app) app->removeTimeout(this, ID_STEP);
  }

  // Steps run one per timer tick, in order.
  void step(std::function<void()> f) { steps.push_back(f); }

  // Arms the timer; call right before the modal run starts.
  void start(FXuint ms = 30) { app->addTimeout(this, ID_STEP, ms); }

  // Stops every modal loop still running once the steps are done, so a
  // failing test cannot hang.
  enum { STOPPED = 77 };
  void finish() {
    FXApp* a = app;
    step([a]() { a->stopModal(STOPPED); });
    step([a]() { a->stopModal(STOPPED); });
  }

  long onStep(FXObject*, FXSelector, void*) {
    if (steps.empty()) return 1;
    std::function<void()> f = steps.front();
    steps.pop_front();
    ran++;
    // Re-arm first: the step may enter a nested modal run.
    if (!steps.empty()) app->addTimeout(this, ID_STEP, 30);
    f();
    return 1;
  }

  // A step that waits, tick by tick, until cond holds (at most ms), then
  // goes on; a condition that never holds fails the test with `what`.
  void await(std::function<bool()> cond, const std::string& what, int ms = 5000) {
    auto deadline = std::make_shared<FXlong>(0);
    steps.push_back([this, cond, what, ms, deadline]() {
      *deadline = FXThread::time() + (FXlong)ms * 1000000;
      retry(cond, what, deadline);
    });
  }

  // Real input through the X server (xdotool's XTest events). With drain,
  // the events are handled before this returns, with no step in between;
  // without it (an input that opens a modal dialog) the loop handles them
  // after the step, and an await step should follow.
  void xdotool(const std::string& args, bool drain = true) {
    app->removeTimeout(this, ID_STEP);
    std::string cmd = "xdotool " + args + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // xdotool has closed its display, so its events are generated; a round
    // trip of ours puts them in this client's queue.
    XSync(static_cast<Display*>(app->getDisplay()), False);
    if (drain) drainEvents();
    if (!steps.empty()) app->addTimeout(this, ID_STEP, 30);
  }

  // Handles every event now queued from the display.
  void drainEvents() {
    Display* dpy = static_cast<Display*>(app->getDisplay());
    for (int i = 0; i < 10000 && XPending(dpy); i++) app->runOneEvent(false);
  }

  // A click of the left button at x, y of a window (its own coordinates).
  void click(FXWindow* w, FXint x, FXint y, bool drain = true) {
    settle(w);
    FXint rx = 0, ry = 0;
    w->translateCoordinatesTo(rx, ry, app->getRootWindow(), x, y);
    xdotool("mousemove " + std::to_string(rx) + " " + std::to_string(ry) + " click 1",
            drain);
  }
  // Lays out what a page switch or a new item left pending, so the widget
  // is mapped where its coordinates say before the pointer goes there.
  void settle(FXWindow* w) {
    drainEvents();
    w->getShell()->layout();
    XSync(static_cast<Display*>(app->getDisplay()), False);
  }
  // A click in the middle of a widget.
  void click(FXWindow* w, bool drain = true) {
    click(w, w->getWidth() / 2, w->getHeight() / 2, drain);
  }
  // A click on a row of a list, near its left end.
  void clickRow(FXList* list, FXint row, bool drain = true) {
    settle(list);
    FXint top = -1, bottom = -1;
    for (FXint y = 0; y < list->getHeight(); y++) {
      if (list->getItemAt(4, y) != row) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    ASSERT_GE(top, 0) << "row " << row << " is not shown";
    click(list, 6, (top + bottom) / 2, drain);
  }
  // Keys typed into a top window (given the input focus first).
  void keys(FXWindow* shell, const std::string& names) {
    Display* dpy = static_cast<Display*>(app->getDisplay());
    XSetInputFocus(dpy, (Window)shell->id(), RevertToParent, CurrentTime);
    XSync(dpy, False);
    drainEvents();
    xdotool("key --delay 20 " + names);
  }

  // Steps queued and not yet run; steps run so far.
  int pending() const { return (int)steps.size(); }
  int ran = 0;

  void clear() {
    steps.clear();
    app->removeTimeout(this, ID_STEP);
  }

private:
  void retry(std::function<bool()> cond, const std::string& what,
             std::shared_ptr<FXlong> deadline) {
    if (cond()) return;
    if (FXThread::time() > *deadline) {
      ADD_FAILURE() << "timed out waiting for " << what;
      return;
    }
    steps.push_front([this, cond, what, deadline]() { retry(cond, what, deadline); });
    app->addTimeout(this, ID_STEP, 30);
  }

  FXApp* app;
  std::deque<std::function<void()> > steps;
};

// The child of a composite at a position, or NULL.
inline FXWindow* childAt(FXWindow* parent, FXint index) {
  if (!parent) return NULL;
  FXWindow* w = parent->getFirst();
  while (w && index-- > 0) w = w->getNext();
  return w;
}

// The inputs of a server dialog ("Quick connect", "Server edit"), found
// through its window tree: labels and inputs alternate in the matrix first
// in the dialog; only "Server edit" has the auto-connect check button.
struct ServerFields {
  FXTextField* host = NULL;
  FXSpinner* port = NULL;
  FXTextField* passwd = NULL;
  FXTextField* nick = NULL;
  FXTextField* real = NULL;
  FXTextField* channels = NULL;
  FXCheckButton* autoc = NULL;

  void find(FXWindow* dialog) {
    FXWindow* matrix = childAt(childAt(dialog, 0), 0);
    host = dynamic_cast<FXTextField*>(childAt(matrix, 1));
    port = dynamic_cast<FXSpinner*>(childAt(matrix, 3));
    passwd = dynamic_cast<FXTextField*>(childAt(matrix, 5));
    nick = dynamic_cast<FXTextField*>(childAt(matrix, 7));
    real = dynamic_cast<FXTextField*>(childAt(matrix, 9));
    channels = dynamic_cast<FXTextField*>(childAt(matrix, 11));
    autoc = dynamic_cast<FXCheckButton*>(childAt(matrix, 13));
  }
};

// Asks the window to close the way a window manager's close box does, and
// handles the message before returning: the timer's next steps must not race
// the round trip through the X server.
inline void sendDeleteWindow(FXApp* app, FXWindow* window) {
  Display* dpy = static_cast<Display*>(app->getDisplay());
  XEvent ev;
  ev.xclient.type = ClientMessage;
  ev.xclient.serial = 0;
  ev.xclient.send_event = True;
  ev.xclient.display = dpy;
  ev.xclient.window = (Window)window->id();
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = (long)XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  ev.xclient.data.l[1] = CurrentTime;
  ev.xclient.data.l[2] = ev.xclient.data.l[3] = ev.xclient.data.l[4] = 0;
  XSendEvent(dpy, ev.xclient.window, False, NoEventMask, &ev);
  // The server answers the sync after it has queued the message for us.
  XSync(dpy, False);
  for (int i = 0; i < 10000 && XPending(dpy); i++) app->runOneEvent(false);
}

// One process-wide application with an owner window, created on first use.
struct TestApp {
  FXApp* app;
  FXMainWindow* main;
  static TestApp& get() {
    static TestApp t;
    return t;
  }

private:
  TestApp() {
    static int argc = 1;
    static char arg0[] = "vomel-test";
    static char* argv[] = {arg0, NULL};
    app = new FXApp("vomel", "");
    app->init(argc, argv);
    main = new FXMainWindow(app, "vomel", NULL, NULL, DECOR_ALL, 0, 0, 800, 600);
    app->create();
    main->show(PLACEMENT_SCREEN);
  }
};

#endif
