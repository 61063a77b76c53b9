#ifndef VOMEL_TABORDER_H
#define VOMEL_TABORDER_H

#include <fx.h>
#include <FXArray.h>

// Pure helpers behind the main window's tab order and tab keys; they know
// nothing of widgets so they can be checked on plain values.

// Sort key of a tab: the server name for a server tab, the server name
// followed directly by the label for a channel or query tab.
FXString tabSortKey(FXbool serverTab, const FXString& serverName, const FXString& label);

// Case-insensitive comparison of two sort keys (negative, zero, positive).
FXint compareTabKeys(const FXString& a, const FXString& b);
FXint compareTabKeys(const FXchar* a, const FXchar* b);

// TRUE when no key sorts before the one in front of it.
FXbool tabKeysInOrder(const FXArray<FXString>& keys);

// Tab chosen by the next-unread key: the first marked tab from current to
// the end, else the nearest marked one before current; -1 when none.
FXint findNextUnread(const FXArray<FXbool>& marked, FXint current);

// Tab chosen by Alt-digit: key codes '1'..'9' give 0..8 when that tab
// exists; anything else gives -1.
FXint selectTabIndex(FXuint keycode, FXint numTabs);

// Tab after current, wrapping to the first; -1 without tabs.
FXint nextTabIndex(FXint current, FXint numTabs);

#endif
