// Event routing and tab management of the main window.
#include "app/vomel.h"

#include <algorithm>
#include <vector>

#include "app/TabOrder.h"
#include "irc/IrcSocket.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"
#include "tabs/TabBook.h"
#include "tabs/TabNames.h"

using tabbook::childIndex;
using tabbook::clearMark;
using tabbook::isMarked;
using tabbook::tabAt;
using tabbook::tabCount;

namespace {

FXString tabKey(IrcTabItem* tab) {
  return tabSortKey(tab->getType() == IrcTabItem::SERVER, tab->getServerName(), tab->getName());
}

// Deepest window that holds the keyboard focus inside win.
FXWindow* focusedWindow(FXWindow* win) {
  FXWindow* w = win;
  while (w->getFocus()) w = w->getFocus();
  return w;
}

FXbool knownServer(const FXArray<IrcSocket*>& servers, IrcSocket* server) {
  for (FXint i = 0; i < servers.no(); i++) {
    if (servers[i] == server) return TRUE;
  }
  return FALSE;
}

}  // namespace

int compareTabs(IrcTabItem* const* a, IrcTabItem* const* b) {
  return compareTabKeys(tabKey(*a), tabKey(*b));
}

IrcSocket* vomel::findServer(IrcTabItem* tab) {
  for (FXint i = 0; i < servers.no(); i++) {
    if (servers[i]->findTarget(tab)) return servers[i];
  }
  return NULL;
}

IrcTabItem* vomel::addTab(IrcSocket* server, const FXString& label, FXint type) {
  FXIcon* icon = serverTabIcon;
  if (type == IrcTabItem::CHANNEL)
    icon = channelTabIcon;
  else if (type == IrcTabItem::QUERY)
    icon = queryTabIcon;
  FXbool wasEmpty = tabCount(tabbook) == 0;
  // The name is shown as is: no "&" in it becomes a hot-key mark.
  IrcTabItem* tab =
      new IrcTabItem(tabbook, labelFromName(label), icon, TAB_BOTTOM, (IrcTabItem::TYPE)type,
                     server, ownServerWindow, usersShown, logging, commandsList, logPath, maxAway,
                     colors, nickCompletionChar, ircFont, sameCmd, sameList);
  server->appendTarget(tab);
  if (tabbook->id()) {
    tab->create();
    tab->createChildren();
  }
  // A first tab is current at once, not only at the tab book's next layout.
  if (wasEmpty) tabbook->setCurrent(0, FALSE);
  return tab;
}

// Keeps the current index on a tab after tabs went away.
void vomel::fixCurrentTab() {
  FXint n = tabCount(tabbook);
  if (n > 0 && (tabbook->getCurrent() >= n || tabbook->getCurrent() < 0)) {
    tabbook->setCurrent(n - 1, FALSE);
  }
}

void vomel::closeTab(FXint index) {
  if (index < 0 || index + 1 >= tabbook->numChildren()) return;
  IrcTabItem* tab = static_cast<IrcTabItem*>(tabbook->childAtIndex(index));
  IrcSocket* server = findServer(tab);
  if (server) server->removeTarget(tab);
  delete tab;
  delete tabbook->childAtIndex(index);
  tabbook->recalc();
  fixCurrentTab();
}

void vomel::closeServerTabs(IrcSocket* server) {
  for (FXint i = tabCount(tabbook) - 1; i >= 0; i--) {
    if (server->findTarget(tabAt(tabbook, i))) closeTab(childIndex(i));
  }
}

void vomel::serverTabBack(IrcSocket* server) {
  for (FXint i = 0; i < tabCount(tabbook); i++) {
    IrcTabItem* tab = tabAt(tabbook, i);
    if (server->findTarget(tab)) {
      tab->setType(IrcTabItem::SERVER, labelFromName(server->getServerName()));
      return;
    }
  }
}

FXbool vomel::tabExist(IrcSocket* server, FXString name) {
  FXString lname = name;
  lname.lower();
  for (FXint i = 0; i < tabCount(tabbook); i++) {
    IrcTabItem* tab = tabAt(tabbook, i);
    if (!server->findTarget(tab)) continue;
    FXString label = tab->getName();
    if (label.lower() == lname) return TRUE;
  }
  return FALSE;
}

FXint vomel::getServerTab(IrcSocket* server) {
  for (FXint i = 0; i < tabCount(tabbook); i++) {
    IrcTabItem* tab = tabAt(tabbook, i);
    if (server->findTarget(tab) && tab->getType() == IrcTabItem::SERVER) return childIndex(i);
  }
  return -1;
}

FXbool vomel::isLastTab(IrcSocket* server) {
  FXint count = 0;
  for (FXint i = 0; i < tabCount(tabbook); i++) {
    if (server->findTarget(tabAt(tabbook, i))) count++;
  }
  return count < 2;
}

// Closes the connection's last tab labelled name (any letter case); FALSE when none.
FXbool vomel::closeNamedTab(IrcSocket* server, const FXString& name) {
  FXString lname = name;
  lname.lower();
  for (FXint i = tabCount(tabbook) - 1; i >= 0; i--) {
    IrcTabItem* tab = tabAt(tabbook, i);
    if (!server->findTarget(tab)) continue;
    FXString label = tab->getName();
    if (label.lower() == lname) {
      closeTab(childIndex(i));
      return TRUE;
    }
  }
  return FALSE;
}

void vomel::sortTabs() {
  FXint n = tabCount(tabbook);
  if (n < 2) return;
  std::vector<IrcTabItem*> tabs;
  FXArray<FXString> keys;
  for (FXint i = 0; i < n; i++) {
    tabs.push_back(tabAt(tabbook, i));
    keys.append(tabKey(tabs.back()));
  }
  // Nothing moves when the order holds, so typing and focus are untouched.
  if (tabKeysInOrder(keys)) return;
  IrcTabItem* current = tabAt(tabbook, tabbook->getCurrent());
  FXWindow* focus = focusedWindow(this);
  std::stable_sort(tabs.begin(), tabs.end(),
                   [](IrcTabItem* a, IrcTabItem* b) { return compareTabs(&a, &b) < 0; });
  for (IrcTabItem* tab : tabs) tab->reparentTab();
  tabbook->recalc();
  if (current) {
    for (FXint i = 0; i < n; i++) {
      if (tabs[i] == current) {
        tabbook->setCurrent(i, FALSE);
        break;
      }
    }
  }
  if (focus != this && focus->id() && !focus->hasFocus()) focus->setFocus();
}

void vomel::updateMenus() {
  updateMenus(NULL);
}

void vomel::updateMenus(IrcSocket* closing) {
  if (tabbook->numChildren() > 0) {
    closeTabEntry->enable();
    clearEntry->enable();
    clearAllEntry->enable();
  } else {
    closeTabEntry->disable();
    clearEntry->disable();
    clearAllEntry->disable();
  }
  FXbool anyConnected = FALSE;
  for (FXint i = 0; i < servers.no(); i++) {
    if (servers[i] != closing && servers[i]->getConnected()) anyConnected = TRUE;
  }
  if (anyConnected)
    disconnectEntry->enable();
  else
    disconnectEntry->disable();
}

long vomel::onIrcEvent(FXObject*, FXSelector, void* ptr) {
  IrcEvent* ev = static_cast<IrcEvent*>(ptr);
  IrcSocket* server = ev ? ev->socket : NULL;
  // Only events of our own connections change tabs.
  if (!server || !knownServer(servers, server)) {
    updateMenus();
    return 1;
  }
  switch (ev->eventType) {
    case IRC_NEWCHANNEL:
    case IRC_QUERY: {
      IrcTabItem::TYPE type =
          ev->eventType == IRC_NEWCHANNEL ? IrcTabItem::CHANNEL : IrcTabItem::QUERY;
      // A new channel comes with its "&" already doubled for the label.
      FXString name = type == IrcTabItem::CHANNEL ? nameFromLabel(ev->param1) : ev->param1;
      if (type == IrcTabItem::QUERY && tabExist(server, name)) break;
      FXint serverTab = getServerTab(server);
      if (serverTab == -1 || ownServerWindow) {
        addTab(server, name, type);
      } else {
        static_cast<IrcTabItem*>(tabbook->childAtIndex(serverTab))
            ->setType(type, labelFromName(name));
      }
      sortTabs();
      break;
    }
    case IRC_PART:
      if (tabExist(server, ev->param2) && server->isOwnNick(ev->param1)) {
        if (server->getConnected() && isLastTab(server))
          serverTabBack(server);
        else
          closeNamedTab(server, ev->param2);
        sortTabs();
      }
      break;
    case IRC_KICK:
      if (server->isOwnNick(ev->param2)) {
        if (server->getConnected() && isLastTab(server))
          serverTabBack(server);
        else
          closeNamedTab(server, ev->param3);
        sortTabs();
      }
      break;
    case IRC_CONNECT:
    case IRC_DISCONNECT:
    case IRC_ERROR:  // a connect that failed in the background ends the connected state
      break;
    default:
      // Other events change neither tabs nor connection states.
      return 1;
  }
  // The connection still reports connected while its disconnect is announced.
  updateMenus(ev->eventType == IRC_DISCONNECT ? server : NULL);
  return 1;
}

// Selects a tab with notification. The tab book tells nothing when the tab
// is current already, so its mark is cleared here then.
void vomel::selectTab(FXint index) {
  if (index < 0) return;
  FXbool same = index == tabbook->getCurrent();
  tabbook->setCurrent(index, TRUE);
  if (same) onTabBook(tabbook, FXSEL(SEL_COMMAND, ID_TABS), (void*)(FXival)index);
}

long vomel::onTabBook(FXObject*, FXSelector, void*) {
  IrcTabItem* tab = tabAt(tabbook, tabbook->getCurrent());
  if (!tab) return 1;
  if (isMarked(tab)) clearMark(tab);
  // Typing goes on in the tab just chosen.
  if (tab->commandline && tab->commandline->id()) tab->commandline->setFocus();
  return 1;
}

long vomel::onCmdSelectTab(FXObject*, FXSelector, void* ptr) {
  FXEvent* event = static_cast<FXEvent*>(ptr);
  if (!event) return 1;
  selectTab(selectTabIndex(event->code, tabCount(tabbook)));
  return 1;
}

long vomel::onCmdNextTab(FXObject*, FXSelector, void*) {
  selectTab(nextTabIndex(tabbook->getCurrent(), tabCount(tabbook)));
  return 1;
}

long vomel::onCmdNextUnread(FXObject*, FXSelector, void*) {
  FXArray<FXbool> marked;
  for (FXint i = 0; i < tabCount(tabbook); i++) {
    marked.append(isMarked(tabAt(tabbook, i)));
  }
  FXint index = findNextUnread(marked, tabbook->getCurrent());
  if (index >= 0) {
    clearMark(tabAt(tabbook, index));
    tabbook->setCurrent(index, TRUE);
  }
  return 1;
}

long vomel::onCmdClear(FXObject*, FXSelector, void*) {
  IrcTabItem* tab = tabAt(tabbook, tabbook->getCurrent());
  if (tab) tab->clearChat();
  return 1;
}

long vomel::onCmdClearAll(FXObject*, FXSelector, void*) {
  for (FXint i = 0; i < tabCount(tabbook); i++) {
    IrcTabItem* tab = tabAt(tabbook, i);
    tab->clearChat();
    clearMark(tab);
  }
  return 1;
}

long vomel::onCmdCloseTab(FXObject*, FXSelector, void*) {
  IrcTabItem* tab = tabAt(tabbook, tabbook->getCurrent());
  if (tab) {
    IrcSocket* server = findServer(tab);
    FXint index = childIndex(tabbook->getCurrent());
    if (!server) {
      closeTab(index);
    } else if (tab->getType() == IrcTabItem::SERVER) {
      if (server->getConnected()) server->disconnect();
      closeServerTabs(server);
    } else {
      if (tab->getType() == IrcTabItem::CHANNEL && server->getConnected()) {
        server->sendPart(tab->getName());
      }
      if (server->getConnected() && isLastTab(server))
        serverTabBack(server);
      else
        closeTab(index);
    }
    sortTabs();
  }
  updateMenus();
  return 1;
}
