// Nick table, silent WHO requests and the ignore test.
#include "irc/IrcSocket.h"

#include <algorithm>

#include "irc/Wildcard.h"

namespace {

std::string key(const FXString& nick) { return std::string(nick.text(), (size_t)nick.length()); }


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
  const WildcardPattern nickPattern(maskNick.text(), maskNick.length(), true);
  const WildcardPattern userPattern(maskUser.text(), maskUser.length(), false);
  const WildcardPattern hostPattern(maskHost.text(), maskHost.length(), true);
  FXString result;
  for (FXint i = 0; i < nicks.no(); ++i) {
    const NickInfo& info = nicks[i];
    if (nickPattern.find(info.nick) && userPattern.find(info.user) && hostPattern.find(info.host)) {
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

void IrcSocket::prepareIgnoreList() {
  ignorePatterns.clear();
  ignorePatterns.resize((size_t)ignoreList.no());
  for (FXint i = 0; i < ignoreList.no(); ++i) {
    const IgnoreUser& user = ignoreList[i];
    WildcardIgnoreEntry& entry = ignorePatterns[(size_t)i];
    entry.nick = WildcardPattern(user.nick.text(), user.nick.length(), true);
    entry.anyChannel = user.channel == "all";
    if (!entry.anyChannel) {
      if (user.channel.contains(',')) {
        // Each non-empty part of the list; an empty one would match any channel.
        const FXchar* s = user.channel.text();
        const FXint n = user.channel.length();
        FXint start = 0;
        for (FXint k = 0; k <= n; ++k) {
          if (k == n || s[k] == ',') {
            if (k > start) entry.channels.push_back(WildcardPattern(s + start, k - start, false));
            start = k + 1;
          }
        }
      } else {
        entry.channels.push_back(WildcardPattern(user.channel.text(), user.channel.length(), false));
      }
    }
    entry.anyServer = user.server == "all";
    if (!entry.anyServer) entry.server = WildcardPattern(user.server.text(), user.server.length(), true);
  }
  ignorePrepared = TRUE;
}

FXbool IrcSocket::isUserIgnored(const FXString& nick, const FXString& channel) {
  if (!ignorePrepared) prepareIgnoreList();
  if (ignorePatterns.empty()) return FALSE;
  const FXchar* nickText = nick.text();
  const FXint nickLength = nick.length();
  for (const WildcardIgnoreEntry& entry : ignorePatterns) {
    if (!entry.nick.find(nickText, nickLength)) continue;
    if (!entry.anyChannel) {
      bool found = false;
      for (const WildcardPattern& part : entry.channels) {
        if (part.find(channel)) {
          found = true;
          break;
        }
      }
      if (!found) continue;
    }
    if (!entry.anyServer && !entry.server.find(serverName)) continue;
    return TRUE;
  }
  return FALSE;
}
