// Command line and slash commands (first version: no-ops).
#include "tabs/IrcTabItem.h"

long IrcTabItem::onCommandline(FXObject*, FXSelector, void*) {
  return 1;
}

FXbool IrcTabItem::isChannel(const FXString& text) {
  return !text.empty() && (text[0] == '#' || text[0] == '&' || text[0] == '+' || text[0] == '!');
}

FXString IrcTabItem::createModes(FXchar, FXchar, FXString) {
  return FXString::null;
}

FXString IrcTabItem::getParam(const FXString& text, FXint n, FXbool toEnd) {
  return getParam(text, n, toEnd, ' ');
}

FXString IrcTabItem::getParam(FXString, FXint, FXbool, const FXchar&) {
  return FXString::null;
}
