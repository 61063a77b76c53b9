// Sorted look-ups in a tab's user list.
#ifndef VOMEL_USERLIST_H
#define VOMEL_USERLIST_H

#include <fx.h>

// The list is kept in the order of its sort function at all times, so nicks
// are found and placed by binary search instead of a scan and a re-sort.

// Index of the item whose text is exactly `nick`, or -1.
FXint findUserItem(FXList* list, const FXString& nick);

// Index at which a new item `nick` keeps the list sorted (after equal ones).
FXint userInsertPosition(FXList* list, const FXString& nick);

#endif
