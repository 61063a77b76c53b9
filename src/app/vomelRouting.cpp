// Event routing and tab management.
#include "app/vomel.h"

long vomel::onIrcEvent(FXObject*, FXSelector, void*) { return 1; }
long vomel::onTabBook(FXObject*, FXSelector, void*) { return 1; }
long vomel::onCmdClear(FXObject*, FXSelector, void*) { return 1; }
long vomel::onCmdClearAll(FXObject*, FXSelector, void*) { return 1; }
long vomel::onCmdCloseTab(FXObject*, FXSelector, void*) { return 1; }
long vomel::onCmdSelectTab(FXObject*, FXSelector, void*) { return 1; }
long vomel::onCmdNextTab(FXObject*, FXSelector, void*) { return 1; }
long vomel::onCmdNextUnread(FXObject*, FXSelector, void*) { return 1; }

IrcSocket* vomel::findServer(IrcTabItem*) { return NULL; }
IrcTabItem* vomel::addTab(IrcSocket*, const FXString&, FXint) { return NULL; }
void vomel::closeTab(FXint) {}
void vomel::closeServerTabs(IrcSocket*) {}
void vomel::serverTabBack(IrcSocket*) {}
FXbool vomel::tabExist(IrcSocket*, FXString) { return FALSE; }
FXint vomel::getServerTab(IrcSocket*) { return -1; }
FXbool vomel::isLastTab(IrcSocket*) { return TRUE; }
void vomel::sortTabs() {}
void vomel::updateMenus() {}

int compareTabs(IrcTabItem* const*, IrcTabItem* const*) { return 0; }
