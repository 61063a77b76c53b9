#ifndef VOMEL_TABBOOK_H
#define VOMEL_TABBOOK_H

#include <fx.h>

#include "tabs/IrcTabItem.h"

// The main window's tab book. The toolkit's book piles the labels that do
// not fit at its ends, the ones nearer the current tab on top; this one
// keeps the windows of the labels hidden under others unmapped, because the
// display server works through every mapped sibling each time one is mapped
// or moved. What shows is the same.
class TabBook : public FXTabBook {
  FXDECLARE(TabBook)
public:
  TabBook(FXComposite* p, FXObject* tgt = NULL, FXSelector sel = 0, FXuint opts = TABBOOK_NORMAL,
          FXint x = 0, FXint y = 0, FXint w = 0, FXint h = 0, FXint pl = DEFAULT_SPACING,
          FXint pr = DEFAULT_SPACING, FXint pt = DEFAULT_SPACING, FXint pb = DEFAULT_SPACING);
  virtual void layout();

protected:
  TabBook() {}
};

// The tab book holds each tab item followed by its page: tab n is child 2n.
// And the label colours that mark a tab with new text.
namespace tabbook {

inline FXint tabCount(FXTabBook* book) {
  return book->numChildren() / 2;
}

// The child index of tab n.
inline FXint childIndex(FXint tab) {
  return 2 * tab;
}

// Tab n, or NULL when there is none (the current index is stale after a tab
// was deleted, until the next layout).
inline IrcTabItem* tabAt(FXTabBook* book, FXint tab) {
  if (!book || tab < 0 || tab >= tabCount(book)) return NULL;
  FXWindow* child = book->childAtIndex(childIndex(tab));
  if (!child || !child->isMemberOf(FXMETACLASS(IrcTabItem))) return NULL;
  return static_cast<IrcTabItem*>(child);
}

// One walk along the children (childAtIndex is NULL past the last one):
// every tab asks this for most lines it is handed.
inline IrcTabItem* currentTab(FXTabBook* book) {
  if (!book || book->getCurrent() < 0) return NULL;
  FXWindow* child = book->childAtIndex(childIndex(book->getCurrent()));
  if (!child || !child->isMemberOf(FXMETACLASS(IrcTabItem))) return NULL;
  return static_cast<IrcTabItem*>(child);
}

// New-text marks: red for a line with the own nick, blue for others.
const FXColor MARK_HILIGHT = FXRGB(255, 0, 0);
const FXColor MARK_NEWTEXT = FXRGB(0, 0, 255);

// A label shows no mark in the toolkit's foreground colour; plain black
// counts as unmarked too.
inline FXbool isMarked(IrcTabItem* tab) {
  FXColor c = tab->getTextColor();
  return c != FXRGB(0, 0, 0) && c != tab->getApp()->getForeColor();
}

// The label colour (IrcTabItem::setTextColor is the chat text's colour).
inline void setMark(IrcTabItem* tab, FXColor color) {
  tab->FXLabel::setTextColor(color);
}

inline void clearMark(IrcTabItem* tab) {
  setMark(tab, tab->getApp()->getForeColor());
}

}  // namespace tabbook

#endif
