// Display of connection events (first version: predicates only).
#include "tabs/IrcTabItem.h"

long IrcTabItem::onIrcEvent(FXObject*, FXSelector, void*) {
  return 1;
}

FXbool IrcTabItem::isCurrent() {
  FXint n = parent->getCurrent();
  if (n < 0) return FALSE;
  return parent->childAtIndex(n * 2) == this;
}

FXbool IrcTabItem::isOtherServerCurrent() {
  FXint n = parent->getCurrent();
  if (n < 0) return FALSE;
  IrcTabItem* cur = dynamic_cast<IrcTabItem*>(parent->childAtIndex(n * 2));
  if (!cur) return FALSE;
  return cur->getServerName() != server->getServerName();
}

FXbool IrcTabItem::isCommandIgnored(const FXString& word) {
  return commandsList.contains(word) ? TRUE : FALSE;
}
