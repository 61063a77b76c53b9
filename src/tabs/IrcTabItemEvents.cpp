// Display of connection events.
#include "tabs/IrcTabItem.h"

#include <libintl.h>

#include "tabs/ChatWords.h"
#include "tabs/TabNames.h"
#include "tabs/UserList.h"

#define _(s) gettext(s)

namespace {

const FXColor MARK_RED = FXRGB(255, 0, 0);
const FXColor MARK_BLUE = FXRGB(0, 0, 255);
const FXColor MARK_NONE = FXRGB(0, 0, 0);

// The tab item the tab book shows as current, or NULL while its index is
// stale (after a tab was deleted, until the next layout).
IrcTabItem* currentTab(FXTabBook* book) {
  if (!book) return NULL;
  FXint n = book->getCurrent();
  if (n < 0 || 2 * n >= book->numChildren()) return NULL;
  FXWindow* child = book->childAtIndex(2 * n);
  if (!child || !child->isMemberOf(FXMETACLASS(IrcTabItem))) return NULL;
  return static_cast<IrcTabItem*>(child);
}

FXbool sameName(const FXString& a, const FXString& b) {
  return comparecase(a, b) == 0;
}

FXbool containsNick(const FXString& text, const FXString& nick) {
  return !nick.empty() && text.contains(nick) > 0;
}

}  // namespace

FXbool IrcTabItem::isCurrent() {
  return currentTab(parent) == this;
}

FXbool IrcTabItem::isOtherServerCurrent() {
  IrcTabItem* cur = currentTab(parent);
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
  const FXString& p1 = ev->param1;
  const FXString& p2 = ev->param2;
  const FXString& p3 = ev->param3;
  const FXString& p4 = ev->param4;
  const FXString label = getText();
  const FXString nick = server->getNickName();

  // Lines of the connection that every tab in view may show.
  auto background = [&]() -> FXbool {
    return type == SERVER || isCurrent() || isOtherServerCurrent();
  };

  // Server lines: only the server tab when it has one of its own.
  auto serverLine = [&]() -> FXbool {
    if (ownServerWindow) return type == SERVER;
    return isCurrent() || isOtherServerCurrent();
  };
  auto serverMark = [&]() {
    if (!ownServerWindow || isCurrent()) return;
    FXColor c = getTextColor();
    if (c == MARK_NONE || c == getApp()->getForeColor()) FXLabel::setTextColor(MARK_BLUE);
  };
  auto messageMark = [&](const FXString& msg) {
    if (getTextColor() == MARK_RED || isCurrent()) return;
    FXLabel::setTextColor(containsNick(msg, nick) ? MARK_RED : MARK_BLUE);
  };
  // A message, action or notice that belongs to this channel or query.
  auto conversation = [&]() -> FXbool {
    if (type == CHANNEL) return sameName(label, p2);
    if (type == QUERY) return sameName(label, p1) && sameName(p2, nick);
    return FALSE;
  };

  switch (ev->eventType) {
    case IRC_CONNECT:
      if (background()) appendIrcStyledText(p1, NOTICE_STYLE);
      break;

    case IRC_DISCONNECT:
    case IRC_ERROR:
    case IRC_SERVERERROR:
      if (serverLine()) {
        appendIrcStyledText(p1, ERROR_STYLE);
        serverMark();
      }
      break;

    case IRC_NEWCHANNEL:
    case IRC_QUERY:
      break;

    case IRC_PRIVMSG:
      if (conversation()) {
        FXString line = "<" + p1 + "> " + p3;
        if (containsNick(p3, nick))
          appendIrcStyledText(line, HILIGHT_STYLE);
        else
          appendIrcText(line);
        messageMark(p3);
      }
      break;

    case IRC_ACTION:
      if (conversation() && !isCommandIgnored("me")) {
        appendIrcStyledText(p1 + " " + p3, ACTION_STYLE);
        messageMark(p3);
      }
      break;

    case IRC_CTCPREPLY:
      if (background() && !isCommandIgnored("ctcp")) {
        appendIrcStyledText(
            FXStringFormat(_("CTCP %s reply from %s: %s"), chatwords::first(p2).text(), p1.text(),
                           chatwords::rest(p2).text()),
            ACTION_STYLE);
      }
      break;

    case IRC_CTCPREQUEST:
      if (background() && !isCommandIgnored("ctcp")) {
        appendIrcStyledText(FXStringFormat(_("CTCP %s request from %s"), p2.text(), p1.text()),
                            ACTION_STYLE);
      }
      break;

    case IRC_JOIN:
      if (sameName(label, p2) && p1 != nick) {
        if (!isCommandIgnored("join")) {
          appendIrcStyledText(FXStringFormat(_("%s has joined to %s"), p1.text(), p2.text()),
                              USER_STYLE);
        }
        addUser(p1);
      }
      break;

    case IRC_PART:
      if (sameName(label, p2)) {
        if (!isCommandIgnored("part")) {
          FXString line = p3.empty() ? FXStringFormat(_("%s has parted %s"), p1.text(), p2.text())
                                     : FXStringFormat(_("%s has parted %s (%s)"), p1.text(),
                                                      p2.text(), p3.text());
          appendIrcStyledText(line, USER_STYLE);
        }
        removeUser(p1);
      }
      break;

    case IRC_QUIT:
      if (findUserItem(users, p1) >= 0) {
        removeUser(p1);
        if (!isCommandIgnored("quit")) {
          FXString line = p2.empty() ? FXStringFormat(_("%s has quit"), p1.text())
                                     : FXStringFormat(_("%s has quit (%s)"), p1.text(), p2.text());
          appendIrcStyledText(line, USER_STYLE);
        }
      }
      break;

    case IRC_UNKNOWN:
      if (serverLine()) {
        appendIrcStyledText(
            FXStringFormat(_("Unhandled command '%s' params: %s"), p1.text(), p2.text()),
            ERROR_STYLE);
        serverMark();
      }
      break;

    case IRC_TOPIC:
      if (sameName(label, p2)) {
        appendIrcText(
            FXStringFormat(_("%s Set new topic for %s: %s"), p1.text(), p2.text(), p3.text()));
        topic = p3;
        topicline->setText(topic);
      }
      break;

    case IRC_NICK:
      if (findUserItem(users, p1) >= 0) {
        if (!isCommandIgnored("nick")) {
          FXString line = p2 == nick
                              ? FXStringFormat(_("you changes nick to %s"), p2.text())
                              : FXStringFormat(_("%s changes nick to %s"), p1.text(), p2.text());
          appendIrcStyledText(line, USER_STYLE);
        }
        renameUser(p1, p2);
      }
      if (type == QUERY && sameName(label, p1)) setText(labelFromName(p2));
      break;

    case IRC_USERMODE:
      if (background()) {
        appendIrcStyledText(FXStringFormat(_("Mode change [%s] for %s"), p1.text(), p2.text()),
                            USER_STYLE);
      }
      break;

    case IRC_CHMODE:
      if (sameName(label, p2)) {
        const FXString shown = p3 + " " + p4;
        for (const chatwords::ModeStep& step : chatwords::walkModes(p3, p4)) {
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
              if (step.letter == 'o' && step.arg == nick) iamOp = step.adding;
              break;
            }
            case chatwords::ModeStep::BAN:
              if (!step.arg.empty()) showBanMessages(step.arg, step.adding, p1);
              break;
            case chatwords::ModeStep::TOPIC:
              editableTopic = !step.adding;
              [[fallthrough]];
            case chatwords::ModeStep::LINE:
              appendIrcStyledText(FXStringFormat(_("%s set Mode: %s"), p1.text(), shown.text()),
                                  USER_STYLE);
              break;
          }
        }
      }
      break;

    case IRC_CHANNELMODEIS:
      if (sameName(label, p1) && p2.contains('t') > 0) editableTopic = FALSE;
      break;

    case IRC_SERVERREPLY:
    case IRC_MOTD:
      if (serverLine()) {
        appendIrcText(p1);
        serverMark();
      }
      break;

    case IRC_AWAY:
      if (findUserItem(users, p1) < 0) {
        appendIrcStyledText(FXStringFormat(_("%s is away: %s"), p1.text(), p2.text()), USER_STYLE);
      }
      break;

    case IRC_NOTOPIC:
      if (sameName(label, p1)) {
        appendIrcText(p2);
        topic = stripColors(p2, TRUE);
        topicline->setText(topic);
      }
      break;

    case IRC_CURRENTTOPIC:
      if (sameName(label, p1)) {
        appendIrcText(p2);
        FXint colon = p2.find(':');
        FXString after = colon < 0 ? FXString() : p2.mid(colon + 1, p2.length() - colon - 1);
        topic = stripColors(chatwords::rest(after), TRUE);
        topicline->setText(topic);
      }
      break;

    case IRC_TOPICSETBY:
      if (sameName(label, p1)) appendIrcText(p2);
      break;

    case IRC_NAMREPLY:
      if (sameName(label, p1)) {
        const std::vector<FXString> names = chatwords::splitNames(p2);
        addUserNames(this, names);
        for (const FXString& name : names) {
          if (name[0] == '@' && name.mid(1, name.length() - 1) == nick) iamOp = TRUE;
        }
      } else if (!isCommandIgnored("numeric")) {
        FXbool tabOfChannel = FALSE;
        for (FXint i = 0; i < parent->numChildren() && !tabOfChannel; i += 2) {
          FXWindow* child = parent->childAtIndex(i);
          if (!child || !child->isMemberOf(FXMETACLASS(IrcTabItem))) continue;
          IrcTabItem* tab = static_cast<IrcTabItem*>(child);
          if (server->findTarget(tab) && sameName(tab->getText(), p1)) tabOfChannel = TRUE;
        }
        if (!tabOfChannel) {
          FXString names = p2;
          if (names.empty() || names[names.length() - 1] != ' ') names.append(' ');
          appendIrcText(FXStringFormat(_("Users on %s: %s"), p1.text(), names.text()));
        }
      }
      break;

    case IRC_ENDOFNAMES:
      if (sameName(label, p1)) {
        server->sendWho(label);
        server->addSilentRequest("who " + label);
        if (numberUsers < maxAway) {
          checkAway = TRUE;
          getApp()->addTimeout(this, ID_AWAYTIMER, AWAY_PERIOD);
        }
      }
      break;

    case IRC_KICK:
      if (sameName(label, p3) && p2 != nick) {
        FXString line =
            p4.empty()
                ? FXStringFormat(_("%s was kicked from: %s"), p2.text(), p3.text())
                : FXStringFormat(_("%s was kicked from: %s (%s)"), p2.text(), p3.text(), p4.text());
        appendIrcStyledText(line, USER_STYLE);
        removeUser(p2);
      }
      if (p2 == nick && background()) {
        FXString line =
            p4.empty() ? FXStringFormat(_("you was kicked from: %s"), p3.text())
                       : FXStringFormat(_("you was kicked from: %s (%s)"), p3.text(), p4.text());
        appendIrcStyledText(line, USER_STYLE);
      }
      break;

    case IRC_SERVERNOTICE:
      if (background() && !isCommandIgnored("notice")) {
        FXString line = p1 == nick ? FXStringFormat(_("NOTICE for you: %s"), p2.text())
                                   : FXStringFormat(_("%s's NOTICE: %s"), p1.text(), p2.text());
        appendIrcStyledText(line, NOTICE_STYLE);
      }
      break;

    case IRC_NOTICE:
      if (conversation()) {
        if (!isCommandIgnored("notice")) {
          appendIrcStyledText(FXStringFormat(_("%s's NOTICE: %s"), p1.text(), p3.text()),
                              ACTION_STYLE);
          messageMark(p3);
        }
      } else if (background() && !isCommandIgnored("notice")) {
        appendIrcStyledText(FXStringFormat(_("%s's NOTICE: %s"), p1.text(), p3.text()),
                            NOTICE_STYLE);
      }
      break;

    case IRC_INVITE:
      if (background()) {
        appendIrcStyledText(FXStringFormat(_("%s invites you to: %s"), p1.text(), p3.text()),
                            NOTICE_STYLE);
      }
      break;

    case IRC_ENDOFWHO:
      if (sameName(label, p1)) updateAwayIcons();
      break;

    case IRC_ENDMOTD:
      makeLastRowVisible(TRUE);
      break;

    default:
      break;
  }
  return 1;
}
