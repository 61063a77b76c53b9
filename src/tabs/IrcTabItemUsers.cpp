// User list and away tracking.
#include "tabs/IrcTabItem.h"
#include "tabs/ChatWords.h"
#include "tabs/Icons.h"
#include "tabs/UserList.h"

using chatwords::NickStatus;

namespace {

const FXuint AWAY_PERIOD = 180000;

FXListSortFunc sortFuncOf(FXList* list) {
  FXListSortFunc f = list->getSortFunc();
  return f ? f : FXList::ascendingCase;
}

// First index whose item is not ordered before `probe`.
FXint lowerBound(FXList* list, FXListSortFunc cmp, const FXListItem* probe) {
  FXint lo = 0, hi = list->getNumItems();
  while (lo < hi) {
    FXint mid = lo + (hi - lo) / 2;
    if (cmp(list->getItem(mid), probe) < 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

FXIcon* plainIcon(NickStatus s) {
  switch (s) {
    case chatwords::STATUS_OWNER: return ircOwnerIcon;
    case chatwords::STATUS_ADMIN: return ircAdminIcon;
    case chatwords::STATUS_OP: return ircOpIcon;
    case chatwords::STATUS_VOICE: return ircVoiceIcon;
    case chatwords::STATUS_HALFOP: return ircHalfopIcon;
    default: return ircNormalIcon;
  }
}

FXIcon* awayIcon(NickStatus s) {
  switch (s) {
    case chatwords::STATUS_OWNER: return ircAwayOwnerIcon;
    case chatwords::STATUS_ADMIN: return ircAwayAdminIcon;
    case chatwords::STATUS_OP: return ircAwayOpIcon;
    case chatwords::STATUS_VOICE: return ircAwayVoiceIcon;
    case chatwords::STATUS_HALFOP: return ircAwayHalfopIcon;
    default: return ircAwayNormalIcon;
  }
}

const NickStatus ALL_STATUS[] = {chatwords::STATUS_OWNER, chatwords::STATUS_ADMIN,
                                 chatwords::STATUS_OP,    chatwords::STATUS_VOICE,
                                 chatwords::STATUS_HALFOP, chatwords::STATUS_NORMAL};

}  // namespace

FXint findUserItem(FXList* list, const FXString& nick) {
  if (!list) return -1;
  FXListSortFunc cmp = sortFuncOf(list);
  FXListItem probe(nick);
  const FXint n = list->getNumItems();
  for (FXint i = lowerBound(list, cmp, &probe); i < n; ++i) {
    const FXListItem* item = list->getItem(i);
    if (cmp(item, &probe) != 0) break;
    if (item->getText() == nick) return i;
  }
  return -1;
}

FXint userInsertPosition(FXList* list, const FXString& nick) {
  FXListSortFunc cmp = sortFuncOf(list);
  FXListItem probe(nick);
  FXint lo = 0, hi = list->getNumItems();
  while (lo < hi) {
    FXint mid = lo + (hi - lo) / 2;
    if (cmp(&probe, list->getItem(mid)) >= 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

void IrcTabItem::addUser(const FXString& nick) {
  NickStatus status;
  FXString bare = chatwords::bareNick(nick, &status);
  if (bare.empty()) return;
  if (findUserItem(users, bare) < 0) {
    users->insertItem(userInsertPosition(users, bare), bare, plainIcon(status));
  }
  numberUsers++;
}

void IrcTabItem::removeUser(const FXString& nick) {
  FXint index = findUserItem(users, nick);
  if (index >= 0) users->removeItem(index);
  numberUsers--;
}

void IrcTabItem::renameUser(const FXString& oldnick, const FXString& newnick) {
  if (findUserItem(users, oldnick) < 0) return;
  removeUser(oldnick);
  addUser(newnick);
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
    server->sendWho(getText());
    server->addSilentRequest("who " + getText());
  }
  return 1;
}
