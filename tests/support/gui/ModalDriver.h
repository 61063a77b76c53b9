#ifndef VOMEL_TESTS_MODALDRIVER_H
#define VOMEL_TESTS_MODALDRIVER_H

// Drives modal dialogs from a timer: each step runs from the event loop of
// whatever modal run is active at that moment (nested runs included).

#include <fx.h>
#include <fxkeys.h>
#include <X11/Xlib.h>

#include <deque>
#include <functional>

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

  // Steps queued and not yet run; steps run so far.
  int pending() const { return (int)steps.size(); }
  int ran = 0;

  void clear() {
    steps.clear();
    app->removeTimeout(this, ID_STEP);
  }

private:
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

// Asks the window to close the way a window manager's close box does.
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
  XFlush(dpy);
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
