#include "support/tabs/RecorderWindow.h"

#include "support/net/FoxLoop.h"
#include "tabs/TabBook.h"
#include "tabs/Icons.h"

#include <FXThread.h>

FXDEFMAP(RecorderWindow) RecorderWindowMap[] = {
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_CONNECTREQUEST, RecorderWindow::onConnectRequest),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_DISCONNECTREQUEST, RecorderWindow::onDisconnectRequest),
    FXMAPFUNC(SEL_COMMAND, IrcSocket::ID_SERVER, RecorderWindow::onIrcEvent),
};

FXIMPLEMENT(RecorderWindow, FXMainWindow, RecorderWindowMap, ARRAYNUMBER(RecorderWindowMap))

RecorderWindow::RecorderWindow(FXApp* app, FXint w, FXint h)
    : FXMainWindow(app, "vomel test", NULL, NULL, DECOR_ALL, 0, 0, w, h) {
  mainFrame = new FXVerticalFrame(this, LAYOUT_FILL, 0, 0, 0, 0, 0, 0, 0, 0);
  tabbook =
      new TabBook(mainFrame, NULL, 0,
                  PACK_UNIFORM_WIDTH | PACK_UNIFORM_HEIGHT | LAYOUT_FILL | TABBOOK_BOTTOMTABS);
}

long RecorderWindow::onConnectRequest(FXObject* sender, FXSelector, void*) {
  connectRequests.push_back(sender);
  return 1;
}

long RecorderWindow::onDisconnectRequest(FXObject* sender, FXSelector, void*) {
  disconnectRequests.push_back(sender);
  return 1;
}

long RecorderWindow::onIrcEvent(FXObject* sender, FXSelector, void* ptr) {
  IrcEvent* ev = static_cast<IrcEvent*>(ptr);
  RecordedEvent r;
  r.eventType = ev->eventType;
  r.socket = ev->socket;
  r.sender = sender;
  r.param1 = ev->param1.text();
  r.param2 = ev->param2.text();
  r.param3 = ev->param3.text();
  r.param4 = ev->param4.text();
  events.push_back(r);
  if (onEvent) onEvent(*ev);
  return 1;
}

IrcTabItem* RecorderWindow::addTab(IrcSocket* socket, const FXString& label, IrcTabItem::TYPE type,
                                   const TabSettings& s) {
  FXIcon* icon = type == IrcTabItem::SERVER    ? serverTabIcon
                 : type == IrcTabItem::CHANNEL ? channelTabIcon
                                               : queryTabIcon;
  FXFont* font = s.font ? s.font : getApp()->getNormalFont();
  IrcTabItem* tab =
      new IrcTabItem(tabbook, label, icon, TAB_BOTTOM, type, socket, s.ownServerWindow,
                     s.usersShown, s.logging, s.commandsList, s.logPath, s.maxAway, s.colors,
                     s.nickCompletionChar, font, s.sameCmd, s.sameList);
  socket->appendTarget(tab, tab->getName());
  if (id()) {
    tab->create();
    tab->createChildren();
    tabbook->recalc();
  }
  return tab;
}

// The socket must forget the tab before it is deleted, or its next event would go to a dead
// object. The page is the tab's next sibling, so it has to be looked up while the tab still
// exists.
void RecorderWindow::removeTab(IrcTabItem* tab) {
  tab->server->removeTarget(tab);
  FXWindow* page = tab->getNext();
  delete tab;
  delete page;
  tabbook->recalc();
}

void RecorderWindow::showAndSettle() {
  if (!id()) create();
  show(PLACEMENT_SCREEN);
  settle(getApp());
}

FXApp* tabTestApp() {
  return vomeltest::displayApp();
}

FXApp* tabTestAppWithIcons() {
  static FXApp* app = NULL;
  if (!app) {
    app = tabTestApp();
    makeAllIcons(app);
  }
  return app;
}

void settle(FXApp* app) {
  // Painting and layout can queue new events, hence several passes. Waiting for chat timers
  // happens in the first pass and is bounded: 20 sleeps of 5 ms, about 100 ms.
  for (int i = 0; i < 3; i++) {
    app->runWhileEvents();
    app->forceRefresh();
    app->repaint();
    app->flush(TRUE);
    // Chat lines reach their widget and scroll a few milliseconds after
    // they are written; let those timers run.
    for (int wait = 0; i == 0 && wait < 20 && ChatText::waitingTexts() > 0; wait++) {
      FXThread::sleep(5000000);
      app->runWhileEvents();
    }
  }
  app->runWhileEvents();
}

// Text after the last newline is left out. For "[12:00] hi\n" the stamp ends at index 6, so the
// message starts at 8 and gives "hi"; a line without "] " is kept whole.
std::vector<std::string> chatLines(IrcTabItem* tab, std::vector<FXint>* styles) {
  std::vector<std::string> out;
  FXString all = tab->text->getText();
  FXint start = 0;
  for (FXint i = 0; i < all.length(); ++i) {
    if (all[i] != '\n') continue;
    FXString line = all.mid(start, i - start);
    FXint stamp = line.find("] ");
    FXint msg = stamp >= 0 ? stamp + 2 : 0;
    out.push_back(line.mid(msg, line.length() - msg).text());
    if (styles) styles->push_back(tab->text->getStyle(start + msg));
    start = i + 1;
  }
  return out;
}
