#include "irc/IrcSocket.h"
#include "irc/IrcParams.h"
#include "irc/IrcWords.h"

#include <cstring>

#include "platform/Gettext.h"

namespace {

using ircparams::trailing;
using ircparams::withoutColon;

// A prefix without "!", such as a server name, is returned whole.
FXString nickOf(const FXString& prefix) {
  FXint bang = prefix.find('!');
  return bang < 0 ? prefix : prefix.left(bang);
}

FXString userOf(const FXString& prefix) {
  FXint bang = prefix.find('!');
  if (bang < 0) return FXString();
  // The search starts behind the "!": "ann!au@host" gives "au". Without an "@" the user part runs
  // to the end.
  FXint at = prefix.find('@', bang + 1);
  if (at < 0) at = prefix.length();
  return prefix.mid(bang + 1, at - bang - 1);
}

FXString hostOf(const FXString& prefix) {
  FXint at = prefix.find('@');
  if (at < 0) return FXString();
  return prefix.mid(at + 1, prefix.length() - at - 1);
}

}  // namespace

FXString IrcSocket::getParam(const FXString& text, FXint n, FXbool toEnd) {
  return getParam(text, n, toEnd, ' ');
}

FXString IrcSocket::getParam(const FXString& text, FXint n, FXbool toEnd, FXchar separator) {
  return ircwords::param(text, n, toEnd, separator);
}

void IrcSocket::parseLine(const FXString& line) {
  // Same cuts as getParam: with a prefix, word 1 without its ':', word 2 and the
  // rest after the second blank; without one, word 1 and the rest after the first blank.
  const FXchar* s = line.text();
  const FXint len = line.length();
  FXString prefix, command, params;
  const FXchar* sp1 = len > 0 ? (const FXchar*)memchr(s, ' ', len) : NULL;
  FXint first = sp1 ? (FXint)(sp1 - s) : -1;
  if (len > 0 && s[0] == ':') {
    // For ":srv 001 me" the first blank is at 4, so three characters after the colon are taken.
    prefix.assign(s + 1, (first < 0 ? len : first) - 1);
    if (first < 0) {
      command = line;  // the last word is the only one
    } else {
      const FXchar* sp2 = (const FXchar*)memchr(s + first + 1, ' ', len - first - 1);
      // Without a second blank the command runs to the end of the line and params stays empty.
      FXint second = sp2 ? (FXint)(sp2 - s) : len;
      command.assign(s + first + 1, second - first - 1);
      if (sp2) params.assign(s + second + 1, len - second - 1);
    }
  } else if (first < 0) {
    command = line;
  } else {
    command.assign(s, first);
    params.assign(s + first + 1, len - first - 1);
  }
  // Upper case; plain ASCII words (all real commands) without the Unicode tables.
  FXbool ascii = TRUE;
  for (FXint i = 0; i < command.length(); i++) {
    FXchar c = command[i];
    // Letters before this byte are changed already; upper() then goes over the whole word and
    // leaves them as they are.
    if ((unsigned char)c >= 0x80) {
      ascii = FALSE;
      break;
    }
    if (c >= 'a' && c <= 'z') command[i] = (FXchar)(c - 'a' + 'A');
  }
  if (!ascii) command.upper();

  // The length alone marks a numeric reply, so a handler for a command word of three letters would
  // have to be tested before this.
  if (command.length() == 3) {
    // Set before the handler runs, so that targets called from it already find the sender of this
    // reply.
    realServerName = prefix;
    handleNumeric(FXIntVal(command, 10), params);
  } else if (command == "PRIVMSG") {
    handlePrivmsg(prefix, params);
  } else if (command == "JOIN") {
    handleJoin(prefix, params);
  } else if (command == "PART") {
    handlePart(prefix, params);
  } else if (command == "QUIT") {
    handleQuit(prefix, params);
  } else if (command == "PING") {
    handlePing(params);
  } else if (command == "PONG") {
    handlePong(prefix, params);
  } else if (command == "MODE") {
    handleMode(prefix, params);
  } else if (command == "TOPIC") {
    handleTopic(prefix, params);
  } else if (command == "NOTICE") {
    handleNotice(prefix, params);
  } else if (command == "KICK") {
    handleKick(prefix, params);
  } else if (command == "NICK") {
    handleNick(prefix, params);
  } else if (command == "INVITE") {
    handleInvite(prefix, params);
  } else if (command == "ERROR") {
    handleError(params);
  } else {
    handleUnknown(command, params);
  }
}

void IrcSocket::handlePrivmsg(const FXString& prefix, const FXString& params) {
  FXString target = getParam(params, 1, FALSE);
  FXString text = trailing(getParam(params, 2, TRUE));
  if (text.length() > 0 && text[0] == '\001') {
    handleCtcp(prefix, params);
    return;
  }
  FXString nick = nickOf(prefix);
  if (isOwnNick(target) && !isUserIgnored(nick, target)) sendEvent(IRC_QUERY, nick);
  if (!isUserIgnored(nick, target)) sendEvent(IRC_PRIVMSG, nick, target, text);
}

void IrcSocket::handleJoin(const FXString& prefix, const FXString& params) {
  FXString channel = withoutColon(getParam(params, 1, FALSE));
  FXString nick = nickOf(prefix);
  if (isOwnNick(nick)) {
    // Every '&' doubled: a tab label shows a lone '&' as a hot-key mark.
    FXString label(channel);
    label.substitute("&", "&&", true);
    sendEvent(IRC_NEWCHANNEL, label);
  } else {
    sendEvent(IRC_JOIN, nick, channel);
  }
  addNick(nick, userOf(prefix), "", hostOf(prefix), FALSE);
}

void IrcSocket::handlePart(const FXString& prefix, const FXString& params) {
  FXString first = getParam(params, 1, FALSE);
  FXString channel = withoutColon(first);
  // A channel sent as the trailing parameter leaves no room for a reason.
  FXString reason;
  // For "#c :bye" the reason is "bye"; for ":#c" the channel is the last parameter and the reason
  // stays empty.
  if (first.length() == 0 || first[0] != ':') reason = trailing(getParam(params, 2, TRUE));
  sendEvent(IRC_PART, nickOf(prefix), channel, reason);
}

void IrcSocket::handleQuit(const FXString& prefix, const FXString& params) {
  FXString nick = nickOf(prefix);
  // The event goes first, so targets can still look the nick up in the table while they handle it.
  sendEvent(IRC_QUIT, nick, trailing(params));
  removeNick(nick);
}

void IrcSocket::handlePing(const FXString& params) {
  sendLine("PONG " + params);
}

void IrcSocket::handlePong(const FXString& prefix, const FXString& params) {
  FXString text = params.length() > 0 && params[0] == ':' ? trailing(params)
                                                          : trailing(getParam(params, 2, TRUE));
  sendEvent(IRC_SERVERREPLY, FXString(_("PONG from ")) + prefix + " " + text);
}

void IrcSocket::handleMode(const FXString& prefix, const FXString& params) {
  FXString target = getParam(params, 1, FALSE);
  if (ircwords::isChannel(target)) {
    // The last argument may stand in the trailing form: "+ov bob :carol".
    const FXString modes = getParam(params, 2, FALSE);
    FXString args = getParam(params, 3, TRUE);
    if (modes.length() == 0 || modes[0] != ':') args = ircparams::wordsWithoutColon(args);
    sendEvent(IRC_CHMODE, nickOf(prefix), target, withoutColon(modes), args);
  } else {
    sendEvent(IRC_USERMODE, trailing(getParam(params, 2, TRUE)), target);
  }
}

void IrcSocket::handleTopic(const FXString& prefix, const FXString& params) {
  // A topic sent as a bare ":" arrives as an empty string, which means that the topic was removed.
  sendEvent(IRC_TOPIC, nickOf(prefix), getParam(params, 1, FALSE),
            trailing(getParam(params, 2, TRUE)));
}

void IrcSocket::handleNotice(const FXString& prefix, const FXString& params) {
  FXString target = getParam(params, 1, FALSE);
  FXString text = trailing(getParam(params, 2, TRUE));
  FXString nick = nickOf(prefix);
  if (text.length() > 0 && text[0] == '\001') {
    FXint second = text.find('\001', 1);
    // A missing closing \001 lets the reply run to the end. For "\001PING 42\001" the second mark
    // is at 8, so the seven characters "PING 42" are taken.
    if (second < 0) second = text.length();
    sendEvent(IRC_CTCPREPLY, nick, text.mid(1, second - 1));
  } else if (prefix.empty()) {
    // Without a prefix there is no sender, so the ignore test is not applied.
    sendEvent(IRC_SERVERNOTICE, target, text);
  } else if (!isUserIgnored(nick, target)) {
    sendEvent(IRC_NOTICE, nick, target, text);
  }
}

void IrcSocket::handleKick(const FXString& prefix, const FXString& params) {
  // A kicked nick in the trailing form leaves no room for a reason.
  const FXString kicked = getParam(params, 2, FALSE);
  FXString reason;
  if (kicked.length() == 0 || kicked[0] != ':') reason = trailing(getParam(params, 3, TRUE));
  sendEvent(IRC_KICK, nickOf(prefix), withoutColon(kicked), getParam(params, 1, FALSE), reason);
}

void IrcSocket::handleNick(const FXString& prefix, const FXString& params) {
  FXString oldNick = nickOf(prefix);
  FXString newNick = trailing(getParam(params, 1, FALSE));
  if (isOwnNick(oldNick)) nickName = newNick;
  sendEvent(IRC_NICK, oldNick, newNick);
  renameNick(oldNick, newNick);
}

void IrcSocket::handleInvite(const FXString& prefix, const FXString& params) {
  sendEvent(IRC_INVITE, nickOf(prefix), withoutColon(getParam(params, 1, FALSE)),
            withoutColon(getParam(params, 2, FALSE)));
}

void IrcSocket::handleError(const FXString& params) {
  FXString text = params;
  // A colon is dropped only at the very start; one inside the text does not cut it.
  if (text.length() > 0 && text[0] == ':') text = text.after(':');
  sendEvent(IRC_SERVERERROR, text);
}

void IrcSocket::handleUnknown(const FXString& command, const FXString& params) {
  sendEvent(IRC_UNKNOWN, command, params);
}
