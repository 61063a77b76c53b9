// CTCP requests: answers, actions and the reply throttle.

#include <chrono>

#include "irc/IrcSocket.h"
#include "irc/IrcParams.h"

#include "platform/Gettext.h"

namespace {

// Automatic replies: a burst of CTCP_BURST, then one per CTCP_REFILL_MS.
const FXint CTCP_BURST = 3;
const FXlong CTCP_REFILL_MS = 2000;

FXlong nowMilliseconds() {
  return (FXlong)std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Token bucket refilled from the clock; TRUE when a reply may go out now.
FXbool IrcSocket::allowCtcpReply() {
  const FXlong now = ctcpClock ? ctcpClock() : nowMilliseconds();
  if (ctcpCreditTime < 0 || now < ctcpCreditTime) {
    ctcpCredit = CTCP_BURST;
    ctcpCreditTime = now;
  } else {
    const FXlong gained = (now - ctcpCreditTime) / CTCP_REFILL_MS;
    if (gained > 0) {
      ctcpCredit = (FXint)std::min<FXlong>(CTCP_BURST, ctcpCredit + gained);
      ctcpCreditTime += gained * CTCP_REFILL_MS;
    }
    if (ctcpCredit >= CTCP_BURST) ctcpCreditTime = now;
  }
  if (ctcpCredit <= 0) return FALSE;
  --ctcpCredit;
  return TRUE;
}

void IrcSocket::handleCtcp(const FXString& from, const FXString& params) {
  const FXString nick = from.before('!');
  const FXString target = getParam(params, 1, FALSE);
  // The same text as the message handler takes, with or without the ":".
  const FXString text = ircparams::trailing(getParam(params, 2, TRUE));
  const FXString body = text.after('\001').before('\001');
  FXString word = body.before(' ');
  word.upper();
  const FXString args = body.after(' ');

  if (word == "ACTION") {
    if (isOwnNick(target) && !isUserIgnored(nick, target)) sendEvent(IRC_QUERY, nick);
    if (!isUserIgnored(nick, target)) sendEvent(IRC_ACTION, nick, target, args);
    return;
  }
  if (word == "DCC") {
    sendEvent(IRC_CTCPREQUEST, nick, _("DCC (not supported. Contact developer if you need it)"));
    return;
  }
  if (word != "VERSION" && word != "PING" && word != "USERINFO" && word != "CLIENTINFO" &&
      word != "TIME")
    return;

  sendEvent(IRC_CTCPREQUEST, nick, word);
  // No answer to a line without a sender, nor beyond the throttle.
  if (nick.empty() || !allowCtcpReply()) return;
  if (word == "VERSION")
    sendVersion(nick);
  else if (word == "PING")
    sendCtcpNotice(nick, word + " " + args);
  else if (word == "USERINFO")
    sendCtcpNotice(nick, word + " " + realName);
  else if (word == "CLIENTINFO")
    sendCtcpNotice(nick, "CLIENTINFO ACTION CLIENTINFO PING TIME USERINFO VERSION");
  else
    sendCtcpNotice(nick, word + " " + FXSystem::time("%x %X", FXSystem::now()));
}
