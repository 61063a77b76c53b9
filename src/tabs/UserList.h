// Sorted look-ups in a tab's user list.
#ifndef VOMEL_USERLIST_H
#define VOMEL_USERLIST_H

#include <fx.h>
#include <vector>

// The list is kept in the order of its sort function at all times, so nicks
// are found and placed by binary search instead of a scan and a re-sort.

// Index of the item whose text is exactly `nick`, or -1.
FXint findUserItem(FXList* list, const FXString& nick);

class IrcTabItem;

// Period of a channel tab's away check, in milliseconds.
const FXuint AWAY_PERIOD = 180000;

// addUser for each name of a names reply, in order (same list, count and
// icons), with the new items merged into the list in one pass.
void addUserNames(IrcTabItem* tab, const std::vector<FXString>& names);

#endif
