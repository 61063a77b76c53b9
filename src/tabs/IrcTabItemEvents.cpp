// Display of connection events.
#include "tabs/IrcTabItem.h"

#include "tabs/ChatWords.h"
#include "tabs/TabBook.h"
#include "tabs/TabNames.h"
#include "tabs/UserList.h"

#include "platform/Gettext.h"

namespace {

FXbool sameName(const FXString& a, const FXString& b) {
  return comparecase(a, b) == 0;
}

FXbool containsNick(const FXString& text, const FXString& nick) {
  return !nick.empty() && text.contains(nick) > 0;
}

}  // namespace

FXbool IrcTabItem::isCurrent() {
  return tabbook::currentTab(parent) == this;
}

FXbool IrcTabItem::isOtherServerCurrent() {
  IrcTabItem* cur = tabbook::currentTab(parent);
  if (!cur) return FALSE;
  return cur->getServerName() != server->getServerName();
}

FXbool IrcTabItem::isCommandIgnored(const FXString& word) {
  if (word.empty()) return FALSE;
  return commandsList.contains(word) > 0;
}

long IrcTabItem::onIrcEvent(FXObject*, FXSelector, void* ptr) {
  IrcEvent* ev = static_cast<IrcEvent*>(ptr);
  if (!ev) return 1;
  switch (ev->eventType) {
    case IRC_CONNECT:
      showConnect(*ev);
      break;
    case IRC_DISCONNECT:
    case IRC_ERROR:
    case IRC_SERVERERROR:
      showError(*ev);
      break;
    case IRC_PRIVMSG:
      showPrivmsg(*ev);
      break;
    case IRC_ACTION:
      showAction(*ev);
      break;
    case IRC_CTCPREPLY:
      showCtcpReply(*ev);
      break;
    case IRC_CTCPREQUEST:
      showCtcpRequest(*ev);
      break;
    case IRC_JOIN:
      showJoin(*ev);
      break;
    case IRC_PART:
      showPart(*ev);
      break;
    case IRC_QUIT:
      showQuit(*ev);
      break;
    case IRC_UNKNOWN:
      showUnknown(*ev);
      break;
    case IRC_TOPIC:
      showTopic(*ev);
      break;
    case IRC_NICK:
      showNick(*ev);
      break;
    case IRC_USERMODE:
      showUserMode(*ev);
      break;
    case IRC_CHMODE:
      showChannelMode(*ev);
      break;
    case IRC_CHANNELMODEIS:
      showChannelModeIs(*ev);
      break;
    case IRC_SERVERREPLY:
    case IRC_MOTD:
      showServerReply(*ev);
      break;
    case IRC_AWAY:
      showAway(*ev);
      break;
    case IRC_NOTOPIC:
      showNoTopic(*ev);
      break;
    case IRC_CURRENTTOPIC:
      showCurrentTopic(*ev);
      break;
    case IRC_TOPICSETBY:
      showTopicSetBy(*ev);
      break;
    case IRC_NAMREPLY:
      showNames(*ev);
      break;
    case IRC_ENDOFNAMES:
      showEndOfNames(*ev);
      break;
    case IRC_KICK:
      showKick(*ev);
      break;
    case IRC_SERVERNOTICE:
      showServerNotice(*ev);
      break;
    case IRC_NOTICE:
      showNotice(*ev);
      break;
    case IRC_INVITE:
      showInvite(*ev);
      break;
    case IRC_ENDOFWHO:
      if (sameName(name, ev->param1)) updateAwayIcons();
      break;
    case IRC_ENDMOTD:
      makeLastRowVisible(TRUE);
      break;
    default:  // IRC_NEWCHANNEL, IRC_QUERY and unknown codes
      break;
  }
  return 1;
}

// Lines of the connection that every tab in view may show.
FXbool IrcTabItem::inBackground() {
  return type == SERVER || isCurrent() || isOtherServerCurrent();
}

// Server lines: only the server tab when it has one of its own.
FXbool IrcTabItem::showsServerLines() {
  if (ownServerWindow) return type == SERVER;
  return isCurrent() || isOtherServerCurrent();
}

void IrcTabItem::markServerLine() {
  if (!ownServerWindow || isCurrent()) return;
  if (!tabbook::isMarked(this)) tabbook::setMark(this, tabbook::MARK_NEWTEXT);
}

void IrcTabItem::markMessage(const FXString& msg) {
  if (getTextColor() == tabbook::MARK_HILIGHT || isCurrent()) return;
  tabbook::setMark(this, containsNick(msg, server->getNickName()) ? tabbook::MARK_HILIGHT
                                                                  : tabbook::MARK_NEWTEXT);
}

// A message, action or notice that belongs to this channel or query.
FXbool IrcTabItem::isConversation(const IrcEvent& ev) {
  if (type == CHANNEL) return sameName(name, ev.param2);
  if (type == QUERY) return sameName(name, ev.param1) && sameName(ev.param2, server->getNickName());
  return FALSE;
}

void IrcTabItem::showConnect(const IrcEvent& ev) {
  if (inBackground()) appendIrcStyledText(ev.param1, NOTICE_STYLE);
}

void IrcTabItem::showError(const IrcEvent& ev) {
  if (!showsServerLines()) return;
  appendIrcStyledText(ev.param1, ERROR_STYLE);
  markServerLine();
}

void IrcTabItem::showPrivmsg(const IrcEvent& ev) {
  if (!isConversation(ev)) return;
  const FXString& p3 = ev.param3;
  FXString line = "<" + ev.param1 + "> " + p3;
  if (containsNick(p3, server->getNickName()))
    appendIrcStyledText(line, HILIGHT_STYLE);
  else
    appendIrcText(line);
  markMessage(p3);
}

void IrcTabItem::showAction(const IrcEvent& ev) {
  if (!isConversation(ev) || isCommandIgnored("me")) return;
  appendIrcStyledText(ev.param1 + " " + ev.param3, ACTION_STYLE);
  markMessage(ev.param3);
}

void IrcTabItem::showCtcpReply(const IrcEvent& ev) {
  if (!inBackground() || isCommandIgnored("ctcp")) return;
  const FXString& p2 = ev.param2;
  appendIrcStyledText(FXStringFormat(_("CTCP %s reply from %s: %s"), chatwords::first(p2).text(),
                                     ev.param1.text(), chatwords::rest(p2).text()),
                      ACTION_STYLE);
}

void IrcTabItem::showCtcpRequest(const IrcEvent& ev) {
  if (!inBackground() || isCommandIgnored("ctcp")) return;
  appendIrcStyledText(
      FXStringFormat(_("CTCP %s request from %s"), ev.param2.text(), ev.param1.text()),
      ACTION_STYLE);
}

void IrcTabItem::showJoin(const IrcEvent& ev) {
  const FXString& p1 = ev.param1;
  const FXString& p2 = ev.param2;
  if (!sameName(name, p2) || server->isOwnNick(p1)) return;
  if (!isCommandIgnored("join")) {
    appendIrcStyledText(FXStringFormat(_("%s has joined to %s"), p1.text(), p2.text()), USER_STYLE);
  }
  addUser(p1);
}

void IrcTabItem::showPart(const IrcEvent& ev) {
  const FXString& p1 = ev.param1;
  const FXString& p2 = ev.param2;
  const FXString& p3 = ev.param3;
  if (!sameName(name, p2)) return;
  if (!isCommandIgnored("part")) {
    FXString line =
        p3.empty() ? FXStringFormat(_("%s has parted %s"), p1.text(), p2.text())
                   : FXStringFormat(_("%s has parted %s (%s)"), p1.text(), p2.text(), p3.text());
    appendIrcStyledText(line, USER_STYLE);
  }
  removeUser(p1);
}

void IrcTabItem::showQuit(const IrcEvent& ev) {
  const FXString& p1 = ev.param1;
  const FXString& p2 = ev.param2;
  if (findUserItem(users, p1) < 0) return;
  removeUser(p1);
  if (!isCommandIgnored("quit")) {
    FXString line = p2.empty() ? FXStringFormat(_("%s has quit"), p1.text())
                               : FXStringFormat(_("%s has quit (%s)"), p1.text(), p2.text());
    appendIrcStyledText(line, USER_STYLE);
  }
}

void IrcTabItem::showUnknown(const IrcEvent& ev) {
  if (!showsServerLines()) return;
  appendIrcStyledText(
      FXStringFormat(_("Unhandled command '%s' params: %s"), ev.param1.text(), ev.param2.text()),
      ERROR_STYLE);
  markServerLine();
}

void IrcTabItem::showTopic(const IrcEvent& ev) {
  if (!sameName(name, ev.param2)) return;
  appendIrcText(FXStringFormat(_("%s Set new topic for %s: %s"), ev.param1.text(), ev.param2.text(),
                               ev.param3.text()));
  topic = ev.param3;
  topicline->setText(topic);
}

void IrcTabItem::showNick(const IrcEvent& ev) {
  const FXString& p1 = ev.param1;
  const FXString& p2 = ev.param2;
  if (findUserItem(users, p1) >= 0) {
    if (!isCommandIgnored("nick")) {
      FXString line = server->isOwnNick(p2)
                          ? FXStringFormat(_("you changes nick to %s"), p2.text())
                          : FXStringFormat(_("%s changes nick to %s"), p1.text(), p2.text());
      appendIrcStyledText(line, USER_STYLE);
    }
    renameUser(p1, p2);
  }
  if (type == QUERY && sameName(name, p1)) setName(p2);
}

void IrcTabItem::showUserMode(const IrcEvent& ev) {
  if (!inBackground()) return;
  appendIrcStyledText(
      FXStringFormat(_("Mode change [%s] for %s"), ev.param1.text(), ev.param2.text()), USER_STYLE);
}

void IrcTabItem::showChannelMode(const IrcEvent& ev) {
  const FXString& p1 = ev.param1;
  if (!sameName(name, ev.param2)) return;
  // The mode text is shown once per line, however many letters want it: a
  // line of thousands of letters must not become thousands of such lines.
  FXbool shown = FALSE;
  // A user banned by several masks of the line is told once.
  std::unordered_set<std::string> banned;
  for (const chatwords::ModeStep& step : chatwords::walkModes(ev.param3, ev.param4)) {
    switch (step.kind) {
      case chatwords::ModeStep::USER: {
        if (step.arg.empty()) break;
        removeUser(step.arg);
        FXString prefix;
        if (step.adding) {
          switch (step.letter) {
            case 'a':
              prefix = "!";
              break;
            case 'h':
              prefix = "%";
              break;
            case 'o':
              prefix = "@";
              break;
            default:
              prefix = "+";
              break;
          }
        }
        addUser(prefix + step.arg);
        if (step.letter == 'o' && server->isOwnNick(step.arg)) iamOp = step.adding;
        break;
      }
      case chatwords::ModeStep::BAN:
        if (!step.arg.empty()) showBanMessages(step.arg, step.adding, p1, banned);
        break;
      case chatwords::ModeStep::TOPIC:
        editableTopic = !step.adding;
        [[fallthrough]];
      case chatwords::ModeStep::LINE:
        if (shown) break;
        shown = TRUE;
        appendIrcStyledText(
            FXStringFormat(_("%s set Mode: %s"), p1.text(), (ev.param3 + " " + ev.param4).text()),
            USER_STYLE);
        break;
    }
  }
}

void IrcTabItem::showChannelModeIs(const IrcEvent& ev) {
  if (sameName(name, ev.param1) && ev.param2.contains('t') > 0) editableTopic = FALSE;
}

void IrcTabItem::showServerReply(const IrcEvent& ev) {
  if (!showsServerLines()) return;
  appendIrcText(ev.param1);
  markServerLine();
}

void IrcTabItem::showAway(const IrcEvent& ev) {
  if (findUserItem(users, ev.param1) >= 0) return;
  appendIrcStyledText(FXStringFormat(_("%s is away: %s"), ev.param1.text(), ev.param2.text()),
                      USER_STYLE);
}

void IrcTabItem::showNoTopic(const IrcEvent& ev) {
  if (!sameName(name, ev.param1)) return;
  appendIrcText(ev.param2);
  topic = stripColors(ev.param2, TRUE);
  topicline->setText(topic);
}

void IrcTabItem::showCurrentTopic(const IrcEvent& ev) {
  const FXString& p2 = ev.param2;
  if (!sameName(name, ev.param1)) return;
  appendIrcText(p2);
  FXint colon = p2.find(':');
  FXString after = colon < 0 ? FXString() : p2.mid(colon + 1, p2.length() - colon - 1);
  topic = stripColors(chatwords::rest(after), TRUE);
  topicline->setText(topic);
}

void IrcTabItem::showTopicSetBy(const IrcEvent& ev) {
  if (sameName(name, ev.param1)) appendIrcText(ev.param2);
}

void IrcTabItem::showNames(const IrcEvent& ev) {
  const FXString& p1 = ev.param1;
  const FXString& p2 = ev.param2;
  if (sameName(name, p1)) {
    const std::vector<FXString> names = chatwords::splitNames(p2);
    addUserNames(this, names);
    for (const FXString& name : names) {
      if (name[0] == '@' && server->isOwnNick(name.mid(1, name.length() - 1))) iamOp = TRUE;
    }
    return;
  }
  if (isCommandIgnored("numeric")) return;
  for (FXint i = 0; i < tabbook::tabCount(parent); i++) {
    IrcTabItem* tab = tabbook::tabAt(parent, i);
    if (!tab) continue;
    if (server->findTarget(tab) && sameName(tab->getName(), p1)) return;
  }
  FXString names = p2;
  if (names.empty() || names[names.length() - 1] != ' ') names.append(' ');
  appendIrcText(FXStringFormat(_("Users on %s: %s"), p1.text(), names.text()));
}

void IrcTabItem::showEndOfNames(const IrcEvent& ev) {
  const FXString label = name;
  if (!sameName(label, ev.param1)) return;
  server->sendWho(label);
  server->addSilentRequest("who " + label);
  if (numberUsers < maxAway) {
    checkAway = TRUE;
    getApp()->addTimeout(this, ID_AWAYTIMER, AWAY_PERIOD);
  }
}

void IrcTabItem::showKick(const IrcEvent& ev) {
  const FXString& p2 = ev.param2;
  const FXString& p3 = ev.param3;
  const FXString& p4 = ev.param4;
  const FXbool me = server->isOwnNick(p2);
  if (sameName(name, p3) && !me) {
    FXString line = p4.empty() ? FXStringFormat(_("%s was kicked from: %s"), p2.text(), p3.text())
                               : FXStringFormat(_("%s was kicked from: %s (%s)"), p2.text(),
                                                p3.text(), p4.text());
    appendIrcStyledText(line, USER_STYLE);
    removeUser(p2);
  }
  if (me && inBackground()) {
    FXString line = p4.empty()
                        ? FXStringFormat(_("you was kicked from: %s"), p3.text())
                        : FXStringFormat(_("you was kicked from: %s (%s)"), p3.text(), p4.text());
    appendIrcStyledText(line, USER_STYLE);
  }
}

void IrcTabItem::showServerNotice(const IrcEvent& ev) {
  if (!inBackground() || isCommandIgnored("notice")) return;
  const FXString& p1 = ev.param1;
  const FXString& p2 = ev.param2;
  FXString line = server->isOwnNick(p1)
                      ? FXStringFormat(_("NOTICE for you: %s"), p2.text())
                      : FXStringFormat(_("%s's NOTICE: %s"), p1.text(), p2.text());
  appendIrcStyledText(line, NOTICE_STYLE);
}

void IrcTabItem::showNotice(const IrcEvent& ev) {
  const FXString& p1 = ev.param1;
  const FXString& p3 = ev.param3;
  if (isConversation(ev)) {
    if (isCommandIgnored("notice")) return;
    appendIrcStyledText(FXStringFormat(_("%s's NOTICE: %s"), p1.text(), p3.text()), ACTION_STYLE);
    markMessage(p3);
  } else if (inBackground() && !isCommandIgnored("notice")) {
    appendIrcStyledText(FXStringFormat(_("%s's NOTICE: %s"), p1.text(), p3.text()), NOTICE_STYLE);
  }
}

void IrcTabItem::showInvite(const IrcEvent& ev) {
  if (!inBackground()) return;
  appendIrcStyledText(
      FXStringFormat(_("%s invites you to: %s"), ev.param1.text(), ev.param3.text()), NOTICE_STYLE);
}
