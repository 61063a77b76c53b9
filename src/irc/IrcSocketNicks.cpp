// Nick table, silent WHO requests and the ignore test.
#include "irc/IrcSocket.h"

#include <algorithm>

#include "irc/Wildcard.h"

namespace {

std::string key(const FXString& nick) { return std::string(nick.text(), (size_t)nick.length()); }

bool find(const FXString& pattern, const FXString& text, bool wordStart) {
  return wildcardFind(pattern.text(), pattern.length(), text.text(), text.length(), wordStart);
}

// True when one non-empty part of a comma-separated channel list is found in the channel.
bool findChannelList(const FXString& list, const FXString& channel) {
  const FXchar* s = list.text();
  const FXint n = list.length();
  FXint start = 0;
  for (FXint i = 0; i <= n; ++i) {
    if (i == n || s[i] == ',') {
      if (i > start &&
          wildcardFind(s + start, i - start, channel.text(), channel.length(), false))
        return true;
      start = i + 1;
    }
  }
  return false;
}

}  // namespace

// The index maps each nick to its position in nicks. A removal shifts the later
// entries down without touching the index; a lookup then searches down from the
// recorded position by at most the number of removals since the last rebuild.
FXint IrcSocket::findNick(const FXString& nick) {
  std::unordered_map<std::string, FXint>::iterator it = nickIndex.find(key(nick));
  if (it == nickIndex.end()) return -1;
  FXint pos = std::min(it->second, nicks.no() - 1);
  const FXint low = std::max(0, it->second - nickIndexLag);
  for (; pos >= low; --pos) {
    if (nicks[pos].nick == nick) {
      it->second = pos;
      return pos;
    }
  }
  // The table was changed behind the index.
  rebuildNickIndex();
  it = nickIndex.find(key(nick));
  return it == nickIndex.end() ? -1 : it->second;
}

void IrcSocket::rebuildNickIndex() {
  nickIndex.clear();
  nickIndex.reserve((size_t)nicks.no());
  for (FXint i = 0; i < nicks.no(); ++i) nickIndex.emplace(key(nicks[i].nick), i);  // first entry wins
  nickIndexLag = 0;
}

void IrcSocket::addNick(const FXString& nick, const FXString& user, const FXString& real,
                        const FXString& host, const FXbool& away) {
  FXint pos = findNick(nick);
  if (pos < 0) {
    pos = nicks.no();
    nicks.append(NickInfo());
    nicks[pos].nick = nick;
    nickIndex[key(nick)] = pos;
  }
  NickInfo& info = nicks[pos];
  info.user = user;
  info.real = real;
  info.host = host;
  info.away = away;
}

void IrcSocket::addNick(const FXString& nick, const FXString& user, const FXString& real,
                        const FXString& host) {
  const FXint pos = findNick(nick);
  addNick(nick, user, real, host, pos < 0 ? (FXbool)FALSE : nicks[pos].away);
}

void IrcSocket::removeNick(const FXString& nick) {
  const FXint pos = findNick(nick);
  if (pos < 0) return;
  nickIndex.erase(key(nick));
  // Shift the later entries down by handing over their buffers (no copies).
  const FXint count = nicks.no();
  for (FXint i = pos; i + 1 < count; ++i) {
    NickInfo& to = nicks[i];
    NickInfo& from = nicks[i + 1];
    to.nick.adopt(from.nick);
    to.user.adopt(from.user);
    to.real.adopt(from.real);
    to.host.adopt(from.host);
    to.away = from.away;
  }
  nicks.no(count - 1);
  ++nickIndexLag;
  if (nickIndexLag > std::max<FXint>(32, nicks.no() / 16)) rebuildNickIndex();
}

void IrcSocket::renameNick(const FXString& oldNick, const FXString& newNick) {
  if (oldNick == newNick) return;
  if (findNick(oldNick) < 0) return;
  // A user who took a nick that is still in the table: the old entry is stale.
  if (findNick(newNick) >= 0) removeNick(newNick);
  const FXint pos = findNick(oldNick);
  if (pos < 0) return;
  nickIndex.erase(key(oldNick));
  nicks[pos].nick = newNick;
  nickIndex[key(newNick)] = pos;
}

NickInfo IrcSocket::getNickInfo(const FXString& nick) {
  const FXint pos = findNick(nick);
  if (pos < 0) return NickInfo();
  return nicks[pos];
}

FXString IrcSocket::getNicksMatchingMask(const FXString& mask) {
  const FXString maskNick = mask.before('!');
  const FXString maskUser = mask.after('!').before('@');
  const FXString maskHost = mask.after('@');
  FXString result;
  for (FXint i = 0; i < nicks.no(); ++i) {
    const NickInfo& info = nicks[i];
    if (find(maskNick, info.nick, true) && find(maskUser, info.user, false) &&
        find(maskHost, info.host, true)) {
      result += info.nick;
      result += ";";
    }
  }
  return result;
}

void IrcSocket::addSilentRequest(const FXString& entry) { silentRequests.append(entry); }

void IrcSocket::removeSilentRequest(const FXString& entry) {
  for (FXint i = 0; i < silentRequests.no(); ++i) {
    if (silentRequests[i] == entry) {
      silentRequests.erase(i);
      return;
    }
  }
}

FXbool IrcSocket::isUserIgnored(const FXString& nick, const FXString& channel) {
  for (FXint i = 0; i < ignoreList.no(); ++i) {
    const IgnoreUser& entry = ignoreList[i];
    if (!find(entry.nick, nick, true)) continue;
    if (entry.channel != "all") {
      if (entry.channel.contains(',')) {
        if (!findChannelList(entry.channel, channel)) continue;
      } else if (!find(entry.channel, channel, false)) {
        continue;
      }
    }
    if (entry.server != "all" && !find(entry.server, serverName, true)) continue;
    return TRUE;
  }
  return FALSE;
}
