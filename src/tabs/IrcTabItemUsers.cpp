// User list and away tracking.
#include "tabs/IrcTabItem.h"
#include "tabs/ChatWords.h"
#include "tabs/Icons.h"
#include "tabs/UserList.h"

#include <algorithm>
#include <cstring>

using chatwords::NickStatus;

namespace {

FXListSortFunc sortFuncOf(FXList* list) {
  FXListSortFunc f = list->getSortFunc();
  return f ? f : FXList::ascendingCase;
}

// First index whose item is not ordered before `probe`.
FXint lowerBound(FXList* list, FXListSortFunc cmp, const FXListItem* probe) {
  FXint lo = 0, hi = list->getNumItems();
  while (lo < hi) {
    FXint mid = lo + (hi - lo) / 2;
    if (cmp(list->getItem(mid), probe) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

FXIcon* plainIcon(NickStatus s) {
  switch (s) {
    case chatwords::STATUS_OWNER:
      return ircOwnerIcon;
    case chatwords::STATUS_ADMIN:
      return ircAdminIcon;
    case chatwords::STATUS_OP:
      return ircOpIcon;
    case chatwords::STATUS_VOICE:
      return ircVoiceIcon;
    case chatwords::STATUS_HALFOP:
      return ircHalfopIcon;
    default:
      return ircNormalIcon;
  }
}

FXIcon* awayIcon(NickStatus s) {
  switch (s) {
    case chatwords::STATUS_OWNER:
      return ircAwayOwnerIcon;
    case chatwords::STATUS_ADMIN:
      return ircAwayAdminIcon;
    case chatwords::STATUS_OP:
      return ircAwayOpIcon;
    case chatwords::STATUS_VOICE:
      return ircAwayVoiceIcon;
    case chatwords::STATUS_HALFOP:
      return ircAwayHalfopIcon;
    default:
      return ircAwayNormalIcon;
  }
}

const NickStatus ALL_STATUS[] = {chatwords::STATUS_OWNER,  chatwords::STATUS_ADMIN,
                                 chatwords::STATUS_OP,     chatwords::STATUS_VOICE,
                                 chatwords::STATUS_HALFOP, chatwords::STATUS_NORMAL};

}  // namespace

// Looks `nick` up: its index, or -1 with *insertAt set to the index at
// which it keeps the list sorted (after the items that compare equal).
static FXint searchUser(FXList* list, const FXString& nick, FXint* insertAt) {
  FXListSortFunc cmp = sortFuncOf(list);
  FXListItem probe(nick);
  const FXint n = list->getNumItems();
  FXint i = lowerBound(list, cmp, &probe);
  for (; i < n; ++i) {
    const FXListItem* item = list->getItem(i);
    if (cmp(item, &probe) != 0) break;
    if (item->getText() == nick) return i;
  }
  if (insertAt) *insertAt = i;
  return -1;
}

FXint findUserItem(FXList* list, const FXString& nick) {
  if (!list) return -1;
  return searchUser(list, nick, NULL);
}

namespace {

// The list's item array and indices, reached through a derived class so that
// a batch of new items can be merged in with one pass over the array.
struct ListInternals : public FXList {
  static FXListItemList& itemsOf(FXList* l) { return l->*(&ListInternals::items); }
  static FXint& indexOf(FXList* l, int which) {
    switch (which) {
      case 0:
        return l->*(&ListInternals::anchor);
      case 1:
        return l->*(&ListInternals::current);
      case 2:
        return l->*(&ListInternals::extent);
      default:
        return l->*(&ListInternals::viewable);
    }
  }
};

// Merges the candidates of a names reply into the sorted list, leaving out
// those already listed: the same order and indices as inserting them one
// after the other at their sorted places. Each candidate costs one search.
void mergeItems(FXList* list, std::vector<FXListItem*>& fresh) {
  FXListSortFunc cmp = sortFuncOf(list);
  std::stable_sort(fresh.begin(), fresh.end(),
                   [cmp](FXListItem* a, FXListItem* b) { return cmp(a, b) < 0; });
  // A repeated name of the reply: its first occurrence counts.
  size_t kept = 0;
  for (size_t j = 0; j < fresh.size(); ++j) {
    bool repeated = false;
    for (size_t r = kept; r-- > 0 && cmp(fresh[r], fresh[j]) == 0;) {
      if (fresh[r]->getText() == fresh[j]->getText()) {
        repeated = true;
        break;
      }
    }
    if (repeated)
      delete fresh[j];
    else
      fresh[kept++] = fresh[j];
  }
  fresh.resize(kept);

  FXListItemList& items = ListInternals::itemsOf(list);
  const FXint n = items.no();
  // Items that the indices point at, found again after the merge.
  FXListItem* marked[4];
  for (int w = 0; w < 4; ++w) {
    FXint i = ListInternals::indexOf(list, w);
    marked[w] = (i >= 0 && i < n) ? items[i] : NULL;
  }
  items.no(n + (FXint)fresh.size());
  FXListItem** data = items.data();
  // From the back: each new item goes after the old ones that are not
  // ordered after it; the old ones behind it move up in one block.
  FXint left = n, out = items.no();
  for (size_t j = fresh.size(); j-- > 0;) {
    FXint lo = 0, hi = left;
    while (lo < hi) {
      FXint mid = lo + (hi - lo) / 2;
      if (cmp(data[mid], fresh[j]) > 0)
        hi = mid;
      else
        lo = mid + 1;
    }
    bool listed = false;
    for (FXint e = lo; e-- > 0 && cmp(data[e], fresh[j]) == 0;) {
      if (data[e]->getText() == fresh[j]->getText()) {
        listed = true;
        break;
      }
    }
    FXint count = left - lo;
    out -= count;
    memmove(data + out, data + lo, count * sizeof(FXListItem*));
    left = lo;
    if (listed)
      delete fresh[j];
    else
      data[--out] = fresh[j];
  }
  // Close the gap left by candidates that were listed already.
  if (out > left) {
    memmove(data + left, data + out, (items.no() - out) * sizeof(FXListItem*));
    items.no(items.no() - (out - left));
  }
  for (int w = 0; w < 4; ++w) {
    if (!marked[w]) continue;
    FXint at = findUserItem(list, marked[w]->getText());
    while (at >= 0 && at < items.no() && items[at] != marked[w]) ++at;
    if (at >= 0 && at < items.no()) ListInternals::indexOf(list, w) = at;
  }
  list->recalc();
}

}  // namespace

void addUserNames(IrcTabItem* tab, const std::vector<FXString>& names) {
  FXList* list = tab->users;
  std::vector<FXListItem*> fresh;
  for (const FXString& name : names) {
    NickStatus status;
    FXString bare = chatwords::bareNick(name, &status);
    if (bare.empty()) continue;
    tab->numberUsers++;
    // The first item of an empty list goes in the ordinary way (it becomes current).
    if (list->getNumItems() == 0 && fresh.empty()) {
      list->appendItem(bare, plainIcon(status));
      continue;
    }
    fresh.push_back(new FXListItem(bare, plainIcon(status)));
  }
  if (!fresh.empty()) mergeItems(list, fresh);
}

void IrcTabItem::addUser(const FXString& nick) {
  NickStatus status;
  FXString bare = chatwords::bareNick(nick, &status);
  if (bare.empty()) return;
  FXint at = 0;
  if (searchUser(users, bare, &at) < 0) users->insertItem(at, bare, plainIcon(status));
  numberUsers++;
}

void IrcTabItem::removeUser(const FXString& nick) {
  FXint index = findUserItem(users, nick);
  if (index >= 0) users->removeItem(index);
  numberUsers--;
}

void IrcTabItem::renameUser(const FXString& oldnick, const FXString& newnick) {
  const FXint index = findUserItem(users, oldnick);
  if (index < 0) return;
  // The status and away icon go with the user to the new nick.
  FXIcon* icon = users->getItemIcon(index);
  removeUser(oldnick);
  addUser(newnick);
  NickStatus status;
  const FXint at = findUserItem(users, chatwords::bareNick(newnick, &status));
  if (at >= 0) users->setItemIcon(at, icon);
}

FXString IrcTabItem::getNick(FXint index) {
  if (index < 0 || index >= users->getNumItems()) return FXString::null;
  return users->getItemText(index);
}

void IrcTabItem::updateAwayIcons() {
  const FXint n = users->getNumItems();
  for (FXint i = 0; i < n; ++i) {
    FXIcon* icon = users->getItemIcon(i);
    for (NickStatus s : ALL_STATUS) {
      if (icon == awayIcon(s)) {
        if (!checkAway || !server->getNickInfo(users->getItemText(i)).away) {
          users->setItemIcon(i, plainIcon(s));
        }
        break;
      }
      if (icon == plainIcon(s)) {
        if (checkAway && server->getNickInfo(users->getItemText(i)).away) {
          users->setItemIcon(i, awayIcon(s));
        }
        break;
      }
    }
  }
}

long IrcTabItem::onAwayTimeout(FXObject*, FXSelector, void*) {
  getApp()->addTimeout(this, ID_AWAYTIMER, AWAY_PERIOD);
  if (!checkAway && numberUsers < maxAway) checkAway = TRUE;
  if (checkAway && type == CHANNEL && server->getConnected()) {
    server->sendWho(name);
    server->addSilentRequest("who " + name);
  }
  return 1;
}
