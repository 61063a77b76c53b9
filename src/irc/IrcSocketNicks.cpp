// Nick table, silent WHO requests and the ignore test.
#include "irc/IrcSocket.h"

#include <algorithm>

#include "irc/Wildcard.h"

namespace {

std::string key(const FXString& nick) {
  return std::string(nick.text(), (size_t)nick.length());
}

}  // namespace

// The index maps each nick to its position in nicks. A removal empties the
// entry and drops it from the index; emptied entries are squeezed out once they
// are as many as the live ones, so every operation costs O(1) on average and
// the live entries keep their order of first sight. An emptied entry has an
// empty nick, which no nick pattern matches.
FXint IrcSocket::findNick(const FXString& nick) {
  // The position holds only until the next compactNicks, which moves entries; look it up again
  // after any removal.
  std::unordered_map<std::string, FXint>::const_iterator it = nickIndex.find(key(nick));
  return it == nickIndex.end() ? -1 : it->second;
}

// Moves the live entries down over the emptied ones, in order, and corrects their index positions.
// With ann at 0, an emptied entry at 1 and bob at 2, bob moves to 1 and the index then says 1 for
// bob.
void IrcSocket::compactNicks() {
  const FXint count = nicks.no();
  FXint kept = 0;
  for (FXint i = 0; i < count; ++i) {
    std::unordered_map<std::string, FXint>::iterator it = nickIndex.find(key(nicks[i].nick));
    // An entry is live only if the index leads from its nick back to this same position.
    if (it == nickIndex.end() || it->second != i) continue;  // emptied
    if (kept != i) {
      NickInfo& to = nicks[kept];
      NickInfo& from = nicks[i];
      // adopt takes over the string buffers instead of copying them. The source is left empty,
      // which does no harm because it lies behind the kept range and is overwritten or cut off.
      to.nick.adopt(from.nick);
      to.user.adopt(from.user);
      to.real.adopt(from.real);
      to.host.adopt(from.host);
      to.away = from.away;
      it->second = kept;
    }
    ++kept;
  }
  nicks.no(kept);
  nickDeadCount = 0;
}

// Adds the nick or overwrites all data of a known one; a known nick keeps its position.
void IrcSocket::addNick(const FXString& nick, const FXString& user, const FXString& real,
                        const FXString& host, const FXbool& away) {
  FXint pos = findNick(nick);
  if (pos < 0) {
    // The count before the append is the position of the new entry.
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

// For callers that do not know the away state, such as the WHOIS reply: a known nick keeps its
// flag, a new one starts as not away.
void IrcSocket::addNick(const FXString& nick, const FXString& user, const FXString& real,
                        const FXString& host) {
  const FXint pos = findNick(nick);
  addNick(nick, user, real, host, pos < 0 ? (FXbool)FALSE : nicks[pos].away);
}

void IrcSocket::removeNick(const FXString& nick) {
  std::unordered_map<std::string, FXint>::iterator it = nickIndex.find(key(nick));
  if (it == nickIndex.end()) return;
  // The position is read before the erase, which makes the iterator invalid.
  NickInfo& info = nicks[it->second];
  nickIndex.erase(it);
  info.nick.clear();
  info.user.clear();
  info.real.clear();
  info.host.clear();
  info.away = FALSE;
  ++nickDeadCount;
  // Small tables are left alone. With 33 emptied entries of 65, 66 > 65 squeezes them out; with 33
  // of 66 it waits for the next removal.
  if (nickDeadCount > 32 && nickDeadCount * 2 > nicks.no()) compactNicks();
}

void IrcSocket::renameNick(const FXString& oldNick, const FXString& newNick) {
  // Without this test the removal of newNick below would delete the very entry to be renamed.
  if (oldNick == newNick) return;
  if (findNick(oldNick) < 0) return;
  // A user who took a nick that is still in the table: the old entry is stale.
  if (findNick(newNick) >= 0) removeNick(newNick);
  // Looked up again, because removeNick may have compacted the table and moved the entry.
  const FXint pos = findNick(oldNick);
  if (pos < 0) return;
  nickIndex.erase(key(oldNick));
  nicks[pos].nick = newNick;
  nickIndex[key(newNick)] = pos;
}

// Returns a copy, so later changes to the table do not reach the caller; an unknown nick gives a
// default NickInfo.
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
    // The host part first: it is the one most masks name outright.
    if (hostPattern.find(info.host) && nickPattern.find(info.nick) && userPattern.find(info.user)) {
      result += info.nick;
      result += ";";
    }
  }
  return result;
}

void IrcSocket::addSilentRequest(const FXString& entry) {
  silentRequests.append(entry);
}

// Removes the first equal entry only; a request added twice needs two removals.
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
        entry.channels.push_back(
            WildcardPattern(user.channel.text(), user.channel.length(), false));
      }
    }
    entry.anyServer = user.server == "all";
    if (!entry.anyServer)
      entry.server = WildcardPattern(user.server.text(), user.server.length(), true);
  }
  ignorePrepared = TRUE;
}

// An entry applies only when nick, channel and server all match; the first such entry settles the
// answer. The patterns are built on the first call after setIgnoreList.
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
    // Compared with the current serverName at each call, so a new server name needs no fresh
    // preparation.
    if (!entry.anyServer && !entry.server.find(serverName)) continue;
    return TRUE;
  }
  return FALSE;
}
