// Event routing and tab management of the main window.
#include "app/vomel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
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
  // A window knows only which direct child has the focus, so the chain is followed down. The
  // result is win itself when no child has it, which sortTabs tests for.
  FXWindow* w = win;
  while (w->getFocus()) w = w->getFocus();
  return w;
}

FXbool knownServer(const FXArray<IrcSocket*>& servers, IrcSocket* server) {
  // Only addresses are compared; the socket itself is not accessed.
  for (FXint i = 0; i < servers.no(); i++) {
    if (servers[i] == server) return TRUE;
  }
  return FALSE;
}

// The tab items in book order, walked along the child list (childAtIndex
// walks it from the start every time). Each item is followed by its page.
IrcTabItem* firstTab(FXTabBook* book) {
  FXWindow* w = book->getFirst();
  return w && w->getNext() ? static_cast<IrcTabItem*>(w) : NULL;
}

IrcTabItem* nextTab(IrcTabItem* tab) {
  FXWindow* w = tab->getNext() ? tab->getNext()->getNext() : NULL;
  return w && w->getNext() ? static_cast<IrcTabItem*>(w) : NULL;
}

// A tab is the target of the connection it was built with, and of no other.
FXbool ownTab(IrcSocket* server, IrcTabItem* tab) {
  return tab->server == server;
}

FXbool isAscii(const FXString& s) {
  for (FXint i = 0; i < s.length(); i++) {
    if ((FXuchar)s[i] >= 0x80) return FALSE;
  }
  return TRUE;
}

// label equals lname (lower-cased already) once lower-cased itself; ASCII
// labels are compared without making the lower-cased copy.
FXbool labelMatches(const FXString& label, const FXString& lname, FXbool lnameAscii) {
  if (lnameAscii && isAscii(label))
    return label.length() == lname.length() && comparecase(label, lname) == 0;
  FXString lower = label;
  return lower.lower() == lname;
}

// Server names of the connections met during one sort.
class ServerNames {
public:
  const FXString& of(IrcSocket* server) {
    for (const auto& known : names) {
      if (known.first == server) return known.second;
    }
    names.emplace_back(server, server->getServerName());
    return names.back().second;
  }

private:
  std::vector<std::pair<IrcSocket*, FXString>> names;
};

// Sort key of a tab: its server name, then the label unless a server tab.
void buildKey(std::string& key, const FXString& serverName, IrcTabItem* tab) {
  key.assign(serverName.text(), (size_t)serverName.length());
  if (tab->getType() != IrcTabItem::SERVER)
    key.append(tab->getName().text(), (size_t)tab->getName().length());
}

FXbool keyIs(const std::string& key, const FXString& serverName, IrcTabItem* tab) {
  const size_t s = (size_t)serverName.length();
  if (key.size() < s || key.compare(0, s, serverName.text(), s) != 0) return FALSE;
  if (tab->getType() == IrcTabItem::SERVER) return key.size() == s;
  const FXString& label = tab->getName();
  return key.size() == s + (size_t)label.length() &&
         key.compare(s, std::string::npos, label.text(), (size_t)label.length()) == 0;
}

// A burst of server lines leaves the event loop no idle turn to paint in:
// every window changed meanwhile waits in the toolkit's list of repaints,
// and each new entry is compared with all of them. Painting after every few
// hundred events keeps that list short.
void paintNowAndThen(FXApp* app) {
  static FXuint events = 0;
  if (++events % 256 == 0) app->repaint();
}

}  // namespace

// What the tab book held at the last look, good while no tab was built,
// deleted, renamed or retyped since (IrcTabItem::changes) other than the
// ones added here.
struct TabIndex {
  // Tabs of each connection by lower-cased name, and how many share it.
  std::unordered_map<IrcSocket*, std::unordered_map<std::string, FXint>> names;
  std::unordered_map<IrcSocket*, FXint> serverTabs;  // server tabs of each connection
  FXuint namesAt = 0;
  FXbool namesGood = FALSE;

  // The tabs in book order and their sort keys, as the last sort left
  // them, then the tabs added behind them since.
  std::vector<IrcTabItem*> known;
  std::vector<std::unique_ptr<std::string>> keys;  // held apart: an insert moves pointers only
  std::vector<IrcTabItem*> added;
  // The server name of each connection at the last sort.
  std::vector<std::pair<IrcSocket*, FXString>> serverNames;
  FXuint orderAt = 0;
  FXbool orderGood = FALSE;
};

namespace {

std::string lowerName(const FXString& name) {
  FXString lower = name;
  lower.lower();
  return std::string(lower.text(), (size_t)lower.length());
}

void indexName(TabIndex& ix, IrcTabItem* tab, FXint count) {
  if (tab->getType() == IrcTabItem::SERVER) ix.serverTabs[tab->server] += count;
  auto& names = ix.names[tab->server];
  const std::string key = lowerName(tab->getName());
  auto it = names.emplace(key, 0).first;
  it->second += count;
  if (it->second <= 0) names.erase(it);
}

}  // namespace

TabIndex& vomel::index() {
  if (!tabIndex) tabIndex = new TabIndex;
  return *tabIndex;
}

void vomel::dropTabIndex() {
  delete tabIndex;
  tabIndex = NULL;
}

int compareTabs(IrcTabItem* const* a, IrcTabItem* const* b) {
  return compareTabKeys(tabKey(*a), tabKey(*b));
}

IrcSocket* vomel::findServer(IrcTabItem* tab) {
  if (tab && knownServer(servers, tab->server) && tab->server->findTarget(tab)) return tab->server;
  return NULL;
}

IrcTabItem* vomel::addTab(IrcSocket* server, const FXString& label, FXint type) {
  FXIcon* icon = serverTabIcon;
  if (type == IrcTabItem::CHANNEL)
    icon = channelTabIcon;
  else if (type == IrcTabItem::QUERY)
    icon = queryTabIcon;
  FXbool wasEmpty = tabbook->getFirst() == NULL;
  TabIndex& ix = index();
  const FXuint before = IrcTabItem::changes();
  // The name is shown as is: no "&" in it becomes a hot-key mark.
  IrcTabItem* tab =
      new IrcTabItem(tabbook, labelFromName(label), icon, TAB_BOTTOM, (IrcTabItem::TYPE)type,
                     server, ownServerWindow, usersShown, logging, commandsList, logPath, maxAway,
                     colors, nickCompletionChar, ircFont, sameCmd, sameList);
  server->appendTarget(tab, tab->getName());
  // The indexes follow the new tab when nothing else changed meanwhile.
  const FXbool alone = IrcTabItem::changes() == before + 1;
  if (ix.namesGood && ix.namesAt == before && alone) {
    indexName(ix, tab, 1);
    ix.namesAt = IrcTabItem::changes();
  }
  if (ix.orderGood && ix.orderAt == before && alone) {
    ix.added.push_back(tab);
    ix.orderAt = IrcTabItem::changes();
  }
  // A page behind another tab stays unmapped: the tab book's layout shows
  // only the current one, and mapping it first costs a repaint of each of
  // its widgets.
  if (!wasEmpty) tab->frame->hide();
  // Placed in order before it is mapped: the display server goes over all
  // the mapped siblings each time a mapped window moves.
  if (!wasEmpty) tab->hide();
  if (tabbook->id()) {
    tab->create();
    tab->createChildren();
  }
  placeAddedTabs();
  if (!wasEmpty) tab->show();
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
  // index is the child position of the tab item, and its page must exist at index + 1.
  if (index < 0 || index + 1 >= tabbook->numChildren()) return;
  IrcTabItem* tab = static_cast<IrcTabItem*>(tabbook->childAtIndex(index));
  IrcSocket* server = findServer(tab);
  // The connection has to forget the tab before it is deleted, or it would keep a pointer to freed
  // memory.
  if (server) server->removeTarget(tab);
  delete tab;
  // With the tab item gone, its page has moved from index + 1 to index, so the same index now
  // removes the page.
  delete tabbook->childAtIndex(index);
  tabbook->recalc();
  fixCurrentTab();
}

void vomel::closeServerTabs(IrcSocket* server) {
  std::vector<FXint> indices;
  FXint i = 0;
  for (IrcTabItem* tab = firstTab(tabbook); tab; tab = nextTab(tab), i += 2) {
    if (ownTab(server, tab)) indices.push_back(i);
  }
  for (size_t k = indices.size(); k-- > 0;) closeTab(indices[k]);
}

void vomel::serverTabBack(IrcSocket* server) {
  for (IrcTabItem* tab = firstTab(tabbook); tab; tab = nextTab(tab)) {
    if (ownTab(server, tab)) {
      tab->setType(IrcTabItem::SERVER, labelFromName(server->getServerName()));
      return;
    }
  }
}

TabIndex& vomel::namesIndex() {
  TabIndex& ix = index();
  if (!ix.namesGood || ix.namesAt != IrcTabItem::changes()) {
    ix.names.clear();
    ix.serverTabs.clear();
    for (IrcTabItem* tab = firstTab(tabbook); tab; tab = nextTab(tab)) indexName(ix, tab, 1);
    ix.namesAt = IrcTabItem::changes();
    ix.namesGood = TRUE;
  }
  return ix;
}

FXbool vomel::tabExist(IrcSocket* server, FXString name) {
  TabIndex& ix = namesIndex();
  auto of = ix.names.find(server);
  return of != ix.names.end() && of->second.count(lowerName(name)) > 0;
}

FXint vomel::getServerTab(IrcSocket* server) {
  TabIndex& ix = namesIndex();
  auto of = ix.serverTabs.find(server);
  if (of == ix.serverTabs.end() || of->second <= 0) return -1;
  FXint i = 0;
  for (IrcTabItem* tab = firstTab(tabbook); tab; tab = nextTab(tab), i += 2) {
    if (ownTab(server, tab) && tab->getType() == IrcTabItem::SERVER) return i;
  }
  return -1;
}

FXbool vomel::isLastTab(IrcSocket* server) {
  FXint count = 0;
  for (IrcTabItem* tab = firstTab(tabbook); tab && count < 2; tab = nextTab(tab)) {
    if (ownTab(server, tab)) count++;
  }
  return count < 2;
}

// Closes the connection's last tab labelled name (any letter case); FALSE when none.
FXbool vomel::closeNamedTab(IrcSocket* server, const FXString& name) {
  FXString lname = name;
  lname.lower();
  const FXbool ascii = isAscii(lname);
  FXint found = -1, i = 0;
  for (IrcTabItem* tab = firstTab(tabbook); tab; tab = nextTab(tab), i += 2) {
    if (ownTab(server, tab) && labelMatches(tab->getName(), lname, ascii)) found = i;
  }
  if (found < 0) return FALSE;
  closeTab(found);
  return TRUE;
}

// The tab item of the last tab in the book, or NULL.
static IrcTabItem* lastTab(FXTabBook* book) {
  FXWindow* page = book->getLast();
  return page && page->getPrev() ? static_cast<IrcTabItem*>(page->getPrev()) : NULL;
}

static IrcTabItem* prevTab(IrcTabItem* tab) {
  FXWindow* page = tab->getPrev();
  return page && page->getPrev() ? static_cast<IrcTabItem*>(page->getPrev()) : NULL;
}

// Places the tabs added since the last sort, when that is all that changed:
// each goes by one search behind the last tab that does not sort after it,
// the same place the full sort gives. FALSE when the full sort is needed.
FXbool vomel::placeAddedTabs() {
  TabIndex& ix = index();
  if (!ix.orderGood || ix.orderAt != IrcTabItem::changes()) return FALSE;
  if ((size_t)servers.no() != ix.serverNames.size()) return FALSE;
  for (size_t k = 0; k < ix.serverNames.size(); k++) {
    if (servers[(FXint)k] != ix.serverNames[k].first ||
        servers[(FXint)k]->getServerName() != ix.serverNames[k].second)
      return FALSE;
  }
  if (ix.added.empty()) return TRUE;
  // The added tabs stand at the end of the book, behind the known ones.
  IrcTabItem* tab = lastTab(tabbook);
  for (size_t k = ix.added.size(); k-- > 0; tab = prevTab(tab)) {
    if (tab != ix.added[k]) return FALSE;
  }
  if (tab != (ix.known.empty() ? NULL : ix.known.back())) return FALSE;
  std::vector<const FXString*> names;
  for (IrcTabItem* t : ix.added) {
    const FXString* name = NULL;
    for (const auto& known : ix.serverNames) {
      if (known.first == t->server) name = &known.second;
    }
    if (!name) return FALSE;
    names.push_back(name);
  }
  auto before = [](const std::string& a, const std::string& b) {
    return compareTabKeys(a.c_str(), b.c_str()) < 0;
  };
  const FXint currentIndex = tabbook->getCurrent();
  const size_t total = ix.known.size() + ix.added.size();
  IrcTabItem* current = NULL;
  if (currentIndex >= 0 && (size_t)currentIndex < total) {
    current = (size_t)currentIndex < ix.known.size() ? ix.known[currentIndex]
                                                     : ix.added[currentIndex - ix.known.size()];
  }
  size_t at = (size_t)currentIndex < ix.known.size() ? (size_t)currentIndex : total;
  FXWindow* focus = focusedWindow(this);
  FXbool moved = FALSE;
  std::string key;
  for (size_t k = 0; k < ix.added.size(); k++) {
    IrcTabItem* t = ix.added[k];
    buildKey(key, *names[k], t);
    const size_t pos =
        std::upper_bound(ix.keys.begin(), ix.keys.end(), key,
                         [&](const std::string& a, const std::unique_ptr<std::string>& b) {
                           return before(a, *b);
                         }) -
        ix.keys.begin();
    if (pos < ix.known.size()) {
      t->reparentTab(ix.known[pos]);
      moved = TRUE;
    }
    ix.known.insert(ix.known.begin() + pos, t);
    ix.keys.insert(ix.keys.begin() + pos, std::make_unique<std::string>(key));
    if (t == current)
      at = pos;
    else if (at < total && pos <= at)
      at++;
  }
  ix.added.clear();
  if (!moved) return TRUE;
  tabbook->recalc();
  if (current && (FXint)at != currentIndex) tabbook->setCurrent((FXint)at, FALSE);
  if (focus != this && focus->id() && !focus->hasFocus()) focus->setFocus();
  return TRUE;
}

// A stable sort of the tabs in book order. Only the tabs that are out of
// place move, and only tabs that are new or changed since the last sort are
// compared.
void vomel::sortTabs() {
  if (placeAddedTabs()) return;
  TabIndex& ix = index();
  std::vector<IrcTabItem*>& known = ix.known;
  std::vector<std::unique_ptr<std::string>>& keys = ix.keys;
  std::vector<IrcTabItem*> tabs;
  for (IrcTabItem* tab = firstTab(tabbook); tab; tab = nextTab(tab)) tabs.push_back(tab);
  const size_t n = tabs.size();
  if (known.size() < n) {
    known.resize(n, NULL);
    while (keys.size() < n) keys.push_back(std::make_unique<std::string>());
  }
  std::vector<char> fresh(n, 0);
  ServerNames names;
  FXbool ownServers = TRUE;
  for (size_t k = 0; k < n; k++) {
    IrcTabItem* tab = tabs[k];
    if (!knownServer(servers, tab->server)) ownServers = FALSE;
    const FXString& name = names.of(tab->server);
    if (known[k] != tab || !keyIs(*keys[k], name, tab)) {
      known[k] = tab;
      buildKey(*keys[k], name, tab);
      fresh[k] = 1;
    }
  }
  known.resize(n);
  keys.resize(n);
  // From here on a tab added alone is placed without this pass, as long as
  // every tab's connection is one of ours (their names are watched).
  ix.added.clear();
  ix.serverNames.clear();
  for (FXint k = 0; k < servers.no(); k++)
    ix.serverNames.emplace_back(servers[k], servers[k]->getServerName());
  ix.orderAt = IrcTabItem::changes();
  ix.orderGood = ownServers;
  auto before = [](const std::string& a, const std::string& b) {
    return compareTabKeys(a.c_str(), b.c_str()) < 0;
  };
  // Two neighbours that were neighbours after the last sort, with the same
  // keys, are in order. Nothing moves when the order holds, so typing and
  // focus are untouched.
  size_t i = 1;
  while (i < n && (!(fresh[i] || fresh[i - 1]) || !before(*keys[i], *keys[i - 1]))) i++;
  if (i >= n) return;
  // The same order as a stable sort: the tabs from the first one out of
  // place on go one by one behind the last tab that does not sort after them.
  std::vector<size_t> order;
  order.reserve(n);
  for (size_t k = 0; k < i; k++) order.push_back(k);
  for (size_t k = i; k < n; k++) {
    auto at = std::upper_bound(order.begin(), order.end(), k,
                               [&](size_t a, size_t b) { return before(*keys[a], *keys[b]); });
    order.insert(at, k);
  }
  const FXint currentIndex = tabbook->getCurrent();
  IrcTabItem* current = currentIndex >= 0 && (size_t)currentIndex < n ? tabs[currentIndex] : NULL;
  FXWindow* focus = focusedWindow(this);
  // Position k takes the k-th tab of the order; the one standing there moves up.
  FXWindow* at = tabbook->getFirst();
  for (size_t k = 0; k < n; k++) {
    IrcTabItem* want = tabs[order[k]];
    if (at == want) {
      at = at->getNext()->getNext();
      continue;
    }
    want->reparentTab(at);
  }
  tabbook->recalc();
  std::vector<std::unique_ptr<std::string>> sortedKeys(n);
  for (size_t k = 0; k < n; k++) {
    known[k] = tabs[order[k]];
    sortedKeys[k].swap(keys[order[k]]);
  }
  keys.swap(sortedKeys);
  if (current) {
    for (size_t k = 0; k < n; k++) {
      if (known[k] == current) {
        if ((FXint)k != currentIndex) tabbook->setCurrent((FXint)k, FALSE);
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
  if (tabbook->getFirst()) {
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
  paintNowAndThen(getApp());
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
  // Typing goes on in the tab just chosen (its page may not be shown yet).
  tab->createPage();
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
