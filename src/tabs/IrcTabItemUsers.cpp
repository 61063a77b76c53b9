// User list and away tracking (first version: no-ops).
#include "tabs/IrcTabItem.h"

void IrcTabItem::addUser(const FXString&) {}

void IrcTabItem::removeUser(const FXString&) {}

void IrcTabItem::renameUser(const FXString&, const FXString&) {}

FXString IrcTabItem::getNick(FXint index) {
  if (index < 0 || index >= users->getNumItems()) return FXString::null;
  return users->getItemText(index);
}

void IrcTabItem::updateAwayIcons() {}

long IrcTabItem::onAwayTimeout(FXObject*, FXSelector, void*) {
  return 1;
}
