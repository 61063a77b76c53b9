// Command line and slash commands.
#include "tabs/IrcTabItem.h"

#include <libintl.h>

#include "tabs/ChatWords.h"

#define _(s) gettext(s)
#define N_(s) s

using chatwords::first;
using chatwords::rest;

namespace {

FXObject* mainWindowOf(IrcTabItem* tab) {
  FXWindow* w = tab->parent;
  if (w) w = w->getParent();
  if (w) w = w->getParent();
  return w;
}

void requestMainWindow(IrcTabItem* tab, FXSelector id) {
  FXObject* mw = mainWindowOf(tab);
  if (mw) mw->handle(tab, FXSEL(SEL_COMMAND, id), NULL);
}

// Shows a usage text (already translated); nothing is sent.
void usage(IrcTabItem* tab, const char* text) {
  tab->appendIrcStyledText(text, IrcTabItem::ERROR_STYLE);
}

void listCommands(IrcTabItem* tab) {
  FXString line = _("Available commnads: ");
  FXArray<FXString>& words = tab->server->commands;
  FXbool firstWord = TRUE;
  for (FXint i = 0; i < words.no(); ++i) {
    if (comparecase(words[i], "commands") == 0) continue;
    if (!firstWord) line.append(", ");
    FXString w = words[i];
    line.append(w.upper());
    firstWord = FALSE;
  }
  tab->appendIrcStyledText(line, IrcTabItem::NOTICE_STYLE);
}

// The usage texts of the operator-mode family.
struct ModeCommand {
  const char* word;
  FXchar sign;
  FXchar letter;
  const char* usageBare;
  const char* usageChannel;
};

const ModeCommand MODE_COMMANDS[] = {
    {"op", '+', 'o', N_("/op <nicks>, give operator status for one or more nicks."),
     N_("/op <channel> <nicks>, give operator status for one or more nicks.")},
    {"deop", '-', 'o', N_("/deop <nicks>, remove operator status from one or more nicks."),
     N_("/deop <channel> <nicks>, remove operator status from one or more nicks.")},
    {"voice", '+', 'v', N_("/voice <nicks>, give voice for one or more nicks."),
     N_("/voice <channel> <nicks>, give voice for one or more nicks.")},
    {"devoice", '-', 'v', N_("/devoice <nicks>, remove voice from one or more nicks."),
     N_("/devoice <channel> <nicks>, remove voice from one or more nicks.")},
};

// Handles one entered line; FALSE when the lines after it must be dropped
// (the tab may be gone, or the connect dialog was asked for).
FXbool enterLine(IrcTabItem* tab, const FXString& L) {
  IrcSocket* server = tab->server;

  tab->commandsHistory.append(L);
  tab->currentPosition = tab->commandsHistory.no();
  if (tab->commandsHistory.no() > tab->historySize) {
    tab->commandsHistory.erase(0);
    tab->currentPosition--;
  }

  const FXbool slash = !L.empty() && L[0] == '/';
  FXString command;
  if (slash) {
    FXint blank = L.find(' ');
    command = L.mid(1, (blank < 0 ? L.length() : blank) - 1);
    command.lower();
  }
  const FXString A = rest(L);

  if (!server->getConnected()) {
    if (command == "commands") {
      listCommands(tab);
      tab->commandline->setText("");
      return TRUE;
    }
    tab->appendIrcStyledText(_("You aren't connected"), IrcTabItem::ERROR_STYLE);
    requestMainWindow(tab, IrcTabItem::ID_CONNECTREQUEST);
    tab->commandline->setText("");
    return FALSE;
  }

  const FXString label = tab->getText();
  const FXString nick = server->getNickName();
  const FXbool inChannel = tab->type == IrcTabItem::CHANNEL;

  if (!slash) {
    if (tab->type != IrcTabItem::SERVER && !L.empty()) {
      tab->appendIrcText("<" + nick + "> " + L);
      server->sendMsg(label, L);
    }
    tab->commandline->setText("");
    return TRUE;
  }

  const FXbool channelArg = chatwords::isChannel(A);
  const FXbool channelForm = channelArg && !rest(A).empty();

  if (command == "quit") {
    tab->commandline->setText("");
    if (A.empty())
      server->disconnect();
    else
      server->disconnect(A);
    requestMainWindow(tab, IrcTabItem::ID_DISCONNECTREQUEST);
    return FALSE;
  }

  for (const ModeCommand& mc : MODE_COMMANDS) {
    if (command != mc.word) continue;
    if (channelForm) {
      server->sendMode(first(A) + " " + chatwords::createModes(mc.sign, mc.letter, rest(A)));
    } else if (inChannel && A.empty()) {
      usage(tab, _(mc.usageBare));
    } else if (inChannel && !channelArg) {
      server->sendMode(label + " " + chatwords::createModes(mc.sign, mc.letter, A));
    } else {
      usage(tab, _(mc.usageChannel));
    }
    tab->commandline->setText("");
    return TRUE;
  }

  if (command == "admin") {
    server->sendAdmin(A);
  } else if (command == "away") {
    server->sendAway(A);
  } else if (command == "banlist") {
    if (inChannel)
      server->sendBanlist(A.empty() ? label : A);
    else if (channelArg)
      server->sendBanlist(A);
    else
      usage(tab, _("/banlist <channel>, see banlist for channel."));
  } else if (command == "commands") {
    listCommands(tab);
  } else if (command == "ctcp") {
    if (first(A).empty() || rest(A).empty())
      usage(tab, _("/ctcp <nick> <message>, sends a CTCP message to a user."));
    else
      server->sendCtcp(first(A), rest(A));
  } else if (command == "invite") {
    if (A.empty() || (channelArg && rest(A).empty()))
      usage(tab, _("/invite <nick> <channel>, invites someone to a channel."));
    else
      server->sendInvite(first(A), rest(A));
  } else if (command == "join") {
    if (channelArg)
      server->sendJoin(A);
    else
      usage(tab, _("/join <channel>, join a channel."));
  } else if (command == "kick") {
    if (channelForm) {
      FXString more = rest(A);
      server->sendKick(first(A), first(more), rest(more));
    } else if (inChannel && A.empty()) {
      usage(tab, _("/kick <nick>, kick a user from a channel."));
    } else if (inChannel && !channelArg) {
      server->sendKick(label, first(A), rest(A));
    } else {
      usage(tab, _("/kick <channel> <nick>, kick a user from a channel."));
    }
  } else if (command == "kill") {
    if (A.empty())
      usage(tab, _("/kill <user> [reason], kill a user from the network."));
    else
      server->sendKill(first(A), rest(A));
  } else if (command == "list") {
    server->sendList(A);
  } else if (command == "me") {
    if (inChannel) {
      if (A.empty()) {
        usage(tab, _("/me <message>, sends the action to the current channel."));
      } else if (channelForm) {
        server->sendMe(first(A), rest(A));
        if (first(A) == label)
          tab->appendIrcStyledText(nick + " " + rest(A), IrcTabItem::ACTION_STYLE);
      } else {
        server->sendMe(label, A);
        tab->appendIrcStyledText(nick + " " + A, IrcTabItem::ACTION_STYLE);
      }
    } else if (!rest(A).empty()) {
      server->sendMe(first(A), rest(A));
    } else {
      usage(tab, _("/me <to> <message>, sends the action."));
    }
  } else if (command == "msg") {
    if (first(A).empty() || rest(A).empty()) {
      usage(tab, _("/msg <nick/channel> <message>, sends a normal message."));
    } else {
      server->sendMsg(first(A), rest(A));
      if (first(A) == label) tab->appendIrcText("<" + nick + "> " + rest(A));
    }
  } else if (command == "names") {
    if (inChannel)
      server->sendNames(A.empty() ? label : A);
    else if (A.empty())
      usage(tab, _("/names <channel>, for nicks on a channel."));
    else
      server->sendNames(A);
  } else if (command == "nick") {
    if (A.empty())
      usage(tab, _("/nick <nick>, change nick."));
    else
      server->sendNick(A);
  } else if (command == "notice") {
    if (first(A).empty() || rest(A).empty()) {
      usage(tab, _("/notice <nick/channel> <message>, sends a notice."));
    } else {
      server->sendNotice(first(A), rest(A));
      if (first(A) == label) {
        tab->appendIrcStyledText(FXStringFormat(_("%s's NOTICE: "), nick.text()) + rest(A),
                                 IrcTabItem::ACTION_STYLE);
      }
    }
  } else if (command == "oper") {
    if (first(A).empty() || rest(A).empty())
      usage(tab, _("/oper <login> <password>, oper up."));
    else
      server->sendOper(first(A), rest(A));
  } else if (command == "part") {
    if (inChannel) {
      if (A.empty())
        server->sendPart(label);
      else
        server->sendPart(label, A);
    }
  } else if (command == "raw") {
    server->sendQuote(A);
  } else if (command == "topic") {
    if (inChannel) {
      if (A.empty())
        server->sendTopic(label);
      else if (channelForm)
        server->sendTopic(first(A), rest(A));
      else
        server->sendTopic(label, A);
    } else if (channelArg) {
      server->sendTopic(first(A), rest(A));
    } else {
      usage(tab, _("/topic <channel> [topic], view or change channel topic."));
    }
  } else if (command == "wallops") {
    if (A.empty())
      usage(tab, _("/wallops <message>, send wallop message."));
    else
      server->sendWallops(A);
  } else if (command == "who") {
    if (A.empty())
      usage(tab, _("/who <mask> [o], search for mask on network, if o is supplied, only search "
                   "for opers."));
    else
      server->sendWho(A);
  } else if (command == "whois") {
    if (A.empty())
      usage(tab, _("/whois <nick>, whois nick."));
    else
      server->sendWhoIs(A);
  } else if (command == "whowas") {
    if (A.empty())
      usage(tab, _("/whowas <nick>, whowas nick."));
    else
      server->sendWhoWas(A);
  } else {
    tab->appendIrcStyledText(
        FXStringFormat(_("Unknown command '%s', type /commands for available commands"),
                       command.text()),
        IrcTabItem::ERROR_STYLE);
  }
  tab->commandline->setText("");
  return TRUE;
}

}  // namespace

long IrcTabItem::onCommandline(FXObject*, FXSelector, void*) {
  std::vector<FXString> lines = chatwords::splitLines(commandline->getText());
  if (lines.empty()) lines.push_back(FXString());
  for (const FXString& line : lines) {
    if (!enterLine(this, line)) break;
  }
  return 1;
}

FXbool IrcTabItem::isChannel(const FXString& text) {
  return chatwords::isChannel(text);
}

FXString IrcTabItem::createModes(FXchar sign, FXchar mode, FXString nicks) {
  return chatwords::createModes(sign, mode, nicks);
}

FXString IrcTabItem::getParam(const FXString& text, FXint n, FXbool toEnd) {
  return chatwords::param(text, n, toEnd, ' ');
}

FXString IrcTabItem::getParam(FXString text, FXint n, FXbool toEnd, const FXchar& separator) {
  return chatwords::param(text, n, toEnd, separator);
}
