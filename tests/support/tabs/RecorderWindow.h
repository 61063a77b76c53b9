#ifndef VOMEL_TESTS_RECORDERWINDOW_H
#define VOMEL_TESTS_RECORDERWINDOW_H

// A stand-in for the main window in tab tests: a main window holding a
// frame with a tab book (so a tab reaches it as tabbook->getParent()->
// getParent()) that records the requests and events it is sent.

#include <fx.h>

#include <functional>
#include <string>
#include <vector>

#include "tabs/IrcTabItem.h"

struct RecordedEvent {
  FXint eventType;
  IrcSocket* socket;
  FXObject* sender;
  std::string param1, param2, param3, param4;
};

// The settings a tab is built with; the defaults are those of a fresh
// settings file.
struct TabSettings {
  FXbool ownServerWindow = TRUE;
  FXbool usersShown = TRUE;
  FXbool logging = FALSE;
  FXString commandsList;
  FXString logPath;
  FXint maxAway = 200;
  IrcColor colors = {IRC_DEFAULT_TEXT,   IRC_DEFAULT_BACK,  IRC_DEFAULT_USER,   IRC_DEFAULT_ACTION,
                     IRC_DEFAULT_NOTICE, IRC_DEFAULT_ERROR, IRC_DEFAULT_HILIGHT};
  FXString nickCompletionChar = ":";
  FXFont* font = NULL;  // NULL: the application's normal font
  FXbool sameCmd = FALSE;
  FXbool sameList = FALSE;
};

class RecorderWindow : public FXMainWindow {
  FXDECLARE(RecorderWindow)
public:
  RecorderWindow(FXApp* app, FXint w = 800, FXint h = 600);

  long onConnectRequest(FXObject*, FXSelector, void*);
  long onDisconnectRequest(FXObject*, FXSelector, void*);
  long onIrcEvent(FXObject*, FXSelector, void*);

  // Builds a tab as the main window would (TAB_BOTTOM, the icon of its
  // type), makes it a target of `socket` and creates it when the window
  // exists.
  IrcTabItem* addTab(IrcSocket* socket, const FXString& label, IrcTabItem::TYPE type,
                     const TabSettings& settings = TabSettings());

  // Deletes a tab with its page, as the main window does.
  void removeTab(IrcTabItem* tab);

  // Shows the window and lets the toolkit lay out and paint everything.
  void showAndSettle();

  FXVerticalFrame* mainFrame;
  FXTabBook* tabbook;
  std::vector<FXObject*> connectRequests;     // senders of ID_CONNECTREQUEST
  std::vector<FXObject*> disconnectRequests;  // senders of ID_DISCONNECTREQUEST
  std::vector<RecordedEvent> events;          // (SEL_COMMAND, IrcSocket::ID_SERVER)
  // Called with each event after it is recorded, before the tabs see it (the
  // window is the connection's first target), as the main window acts on it.
  std::function<void(const IrcEvent&)> onEvent;

protected:
  RecorderWindow() {}
};

// The toolkit application of a test program, initialised and created once.
FXApp* tabTestApp();

// tabTestApp with the program's icons made, the first time it is asked for.
FXApp* tabTestAppWithIcons();

// Processes pending events, timers, layout and repaints.
void settle(FXApp* app);

// Lines of a tab's chat text without their time stamps; with styles, the
// style each line's text starts with.
std::vector<std::string> chatLines(IrcTabItem* tab, std::vector<FXint>* styles = NULL);

#endif
