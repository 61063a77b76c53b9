#include "app/TabOrder.h"

#include <fxkeys.h>

FXString tabSortKey(FXbool serverTab, const FXString& serverName, const FXString& label) {
  if (serverTab) return serverName;
  return serverName + label;
}

FXint compareTabKeys(const FXString& a, const FXString& b) {
  return comparecase(a, b);
}

// Keys of neighbouring tabs share long prefixes (the server name, often
// more): skip the bytes that are equal anyway and compare the rest, from
// the start of the character where they differ.
FXint compareTabKeys(const FXchar* a, const FXchar* b) {
  FXint p = 0;
  while (a[p] && a[p] == b[p]) p++;
  while (p > 0 && ((FXuchar)a[p] & 0xC0) == 0x80) p--;
  return comparecase(a + p, b + p);
}

FXbool tabKeysInOrder(const FXArray<FXString>& keys) {
  for (FXint i = 1; i < keys.no(); i++) {
    if (compareTabKeys(keys[i - 1], keys[i]) > 0) return FALSE;
  }
  return TRUE;
}

FXint findNextUnread(const FXArray<FXbool>& marked, FXint current) {
  FXint n = marked.no();
  if (n == 0) return -1;
  if (current < 0) current = 0;
  if (current >= n) current = n - 1;
  for (FXint i = current; i < n; i++) {
    if (marked[i]) return i;
  }
  // With five tabs, marks on 0 and 2 and current 3, the forward scan finds nothing and this one
  // returns 2.
  for (FXint i = current - 1; i >= 0; i--) {
    if (marked[i]) return i;
  }
  return -1;
}

FXint selectTabIndex(FXuint keycode, FXint numTabs) {
  if (keycode < KEY_1 || keycode > KEY_9) return -1;
  FXint index = (FXint)(keycode - KEY_1);
  if (index >= numTabs) return -1;
  return index;
}

FXint nextTabIndex(FXint current, FXint numTabs) {
  if (numTabs <= 0) return -1;
  if (current < 0 || current >= numTabs - 1) return 0;
  return current + 1;
}
