// Command line and slash commands.
#include "tabs/IrcTabItem.h"

#include "irc/IrcWords.h"
#include "tabs/ChatWords.h"
#include "tabs/CommandLine.h"
#include "tabs/TabBook.h"

#include "platform/Gettext.h"

using chatwords::first;
using chatwords::rest;

namespace {

// Climbs two levels above the tab book, so the book must sit in exactly one container inside the
// main window. Gives NULL when a level is missing.
FXObject* mainWindowOf(IrcTabItem* tab) {
  FXWindow* w = tab->parent;
  if (w) w = w->getParent();
  if (w) w = w->getParent();
  return w;
}

// Calls the handler directly, so it has finished by the time this returns. The tab is passed as
// the sender, which tells the receiver who asked.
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
  // A flag instead of a test for i == 0, because the skipped word may come first: "commands",
  // "away", "join" gives "AWAY, JOIN" with no leading comma.
  FXbool firstWord = TRUE;
  for (FXint i = 0; i < words.no(); ++i) {
    if (comparecase(words[i], "commands") == 0) continue;
    if (!firstWord) line.append(", ");
    // upper() changes the string in place, so it works on a copy and the server's own list keeps
    // its spelling.
    FXString w = words[i];
    line.append(w.upper());
    firstWord = FALSE;
  }
  tab->appendIrcStyledText(line, IrcTabItem::NOTICE_STYLE);
}

// The usage texts of the operator-mode family.
struct ModeCommand {
  // Must be lower case, since enterLine lowers the typed command before comparing.
  const char* word;
  FXchar sign;
  FXchar letter;
  // Shown in a channel tab when no argument is given; usageChannel is for the cases where a
  // channel has to be named.
  const char* usageBare;
  const char* usageChannel;
};

// enterLine loops over this table, so a further mode command of the same shape needs only a new
// row.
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

// What a slash command works on: the tab, its connection and the words
// after the command word.
struct CommandLine {
  IrcTabItem* tab;
  IrcSocket* server;
  FXString label;      // the tab's name
  FXString nick;       // our nick on this connection
  FXString args;       // everything after the command word
  FXbool inChannel;    // entered in a channel tab
  FXbool channelArg;   // args start with a channel name
  FXbool channelForm;  // a channel name and more words
  FXbool targetForm;   // a word that surely names a channel, and more words
};

// A word that /me and /topic in a channel tab take as their target: it
// starts with "#" or "&", or names a channel this connection has a tab for.
// Other words ("+1", "!important") are text for the current channel.
FXbool namesChannel(IrcTabItem* tab, const FXString& word) {
  if (word.empty()) return FALSE;
  if (word[0] == '#' || word[0] == '&') return TRUE;
  for (FXint i = 0; i < tabbook::tabCount(tab->parent); i++) {
    IrcTabItem* other = tabbook::tabAt(tab->parent, i);
    if (other && other->type == IrcTabItem::CHANNEL && tab->server->findTarget(other) &&
        comparecase(other->getName(), word) == 0)
      return TRUE;
  }
  return FALSE;
}

enum Outcome {
  DONE,   // sent or shown
  USAGE,  // the arguments do not fit: show the command's usage text
  STOP    // the tab may be gone: drop the lines after this one
};

Outcome runQuit(const CommandLine& c) {
  c.tab->commandline->setText("");
  if (c.args.empty())
    c.server->disconnect();
  else
    c.server->disconnect(c.args);
  requestMainWindow(c.tab, IrcTabItem::ID_DISCONNECTREQUEST);
  return STOP;
}

Outcome runAdmin(const CommandLine& c) {
  c.server->sendAdmin(c.args);
  return DONE;
}

Outcome runAway(const CommandLine& c) {
  c.server->sendAway(c.args);
  return DONE;
}

Outcome runBanlist(const CommandLine& c) {
  if (c.inChannel)
    c.server->sendBanlist(c.args.empty() ? c.label : c.args);
  else if (c.channelArg)
    c.server->sendBanlist(c.args);
  else
    return USAGE;
  return DONE;
}

Outcome runCommands(const CommandLine& c) {
  listCommands(c.tab);
  return DONE;
}

Outcome runCtcp(const CommandLine& c) {
  if (first(c.args).empty() || rest(c.args).empty()) return USAGE;
  c.server->sendCtcp(first(c.args), rest(c.args));
  return DONE;
}

Outcome runInvite(const CommandLine& c) {
  if (c.args.empty() || (c.channelArg && rest(c.args).empty())) return USAGE;
  c.server->sendInvite(first(c.args), rest(c.args));
  return DONE;
}

Outcome runJoin(const CommandLine& c) {
  if (!c.channelArg) return USAGE;
  c.server->sendJoin(c.args);
  return DONE;
}

Outcome runKick(const CommandLine& c) {
  if (c.channelForm) {
    FXString more = rest(c.args);
    c.server->sendKick(first(c.args), first(more), rest(more));
  } else if (c.inChannel && c.args.empty()) {
    usage(c.tab, _("/kick <nick>, kick a user from a channel."));
  } else if (c.inChannel && !c.channelArg) {
    c.server->sendKick(c.label, first(c.args), rest(c.args));
  } else {
    return USAGE;
  }
  return DONE;
}

Outcome runKill(const CommandLine& c) {
  if (c.args.empty()) return USAGE;
  c.server->sendKill(first(c.args), rest(c.args));
  return DONE;
}

Outcome runList(const CommandLine& c) {
  c.server->sendList(c.args);
  return DONE;
}

Outcome runMe(const CommandLine& c) {
  const FXString& args = c.args;
  if (!c.inChannel) {
    if (rest(args).empty()) return USAGE;
    c.server->sendMe(first(args), rest(args));
  } else if (args.empty()) {
    usage(c.tab, _("/me <message>, sends the action to the current channel."));
  } else if (c.targetForm) {
    c.server->sendMe(first(args), rest(args));
    if (first(args) == c.label)
      c.tab->appendIrcStyledText(c.nick + " " + rest(args), IrcTabItem::ACTION_STYLE);
  } else {
    c.server->sendMe(c.label, args);
    c.tab->appendIrcStyledText(c.nick + " " + args, IrcTabItem::ACTION_STYLE);
  }
  return DONE;
}

Outcome runMsg(const CommandLine& c) {
  if (first(c.args).empty() || rest(c.args).empty()) return USAGE;
  c.server->sendMsg(first(c.args), rest(c.args));
  if (first(c.args) == c.label) c.tab->appendIrcText("<" + c.nick + "> " + rest(c.args));
  return DONE;
}

Outcome runNames(const CommandLine& c) {
  if (c.inChannel)
    c.server->sendNames(c.args.empty() ? c.label : c.args);
  else if (c.args.empty())
    return USAGE;
  else
    c.server->sendNames(c.args);
  return DONE;
}

Outcome runNick(const CommandLine& c) {
  if (c.args.empty()) return USAGE;
  c.server->sendNick(c.args);
  return DONE;
}

Outcome runNotice(const CommandLine& c) {
  if (first(c.args).empty() || rest(c.args).empty()) return USAGE;
  c.server->sendNotice(first(c.args), rest(c.args));
  if (first(c.args) == c.label) {
    c.tab->appendIrcStyledText(FXStringFormat(_("%s's NOTICE: "), c.nick.text()) + rest(c.args),
                               IrcTabItem::ACTION_STYLE);
  }
  return DONE;
}

Outcome runOper(const CommandLine& c) {
  if (first(c.args).empty() || rest(c.args).empty()) return USAGE;
  c.server->sendOper(first(c.args), rest(c.args));
  return DONE;
}

Outcome runPart(const CommandLine& c) {
  if (!c.inChannel) return DONE;
  if (c.args.empty())
    c.server->sendPart(c.label);
  else
    c.server->sendPart(c.label, c.args);
  return DONE;
}

Outcome runRaw(const CommandLine& c) {
  c.server->sendQuote(c.args);
  return DONE;
}

Outcome runTopic(const CommandLine& c) {
  const FXString& args = c.args;
  if (c.inChannel) {
    if (args.empty())
      c.server->sendTopic(c.label);
    else if (c.targetForm)
      c.server->sendTopic(first(args), rest(args));
    else
      c.server->sendTopic(c.label, args);
  } else if (c.channelArg) {
    c.server->sendTopic(first(args), rest(args));
  } else {
    return USAGE;
  }
  return DONE;
}

Outcome runWallops(const CommandLine& c) {
  if (c.args.empty()) return USAGE;
  c.server->sendWallops(c.args);
  return DONE;
}

Outcome runWho(const CommandLine& c) {
  if (c.args.empty()) return USAGE;
  c.server->sendWho(c.args);
  return DONE;
}

Outcome runWhois(const CommandLine& c) {
  if (c.args.empty()) return USAGE;
  c.server->sendWhoIs(c.args);
  return DONE;
}

Outcome runWhowas(const CommandLine& c) {
  if (c.args.empty()) return USAGE;
  c.server->sendWhoWas(c.args);
  return DONE;
}

// The other slash commands, with the usage text shown when the arguments do not fit.
struct Command {
  const char* word;
  Outcome (*run)(const CommandLine&);
  const char* usage;
};

const Command COMMANDS[] = {
    {"quit", runQuit, NULL},
    {"admin", runAdmin, NULL},
    {"away", runAway, NULL},
    {"banlist", runBanlist, N_("/banlist <channel>, see banlist for channel.")},
    {"commands", runCommands, NULL},
    {"ctcp", runCtcp, N_("/ctcp <nick> <message>, sends a CTCP message to a user.")},
    {"invite", runInvite, N_("/invite <nick> <channel>, invites someone to a channel.")},
    {"join", runJoin, N_("/join <channel>, join a channel.")},
    {"kick", runKick, N_("/kick <channel> <nick>, kick a user from a channel.")},
    {"kill", runKill, N_("/kill <user> [reason], kill a user from the network.")},
    {"list", runList, NULL},
    {"me", runMe, N_("/me <to> <message>, sends the action.")},
    {"msg", runMsg, N_("/msg <nick/channel> <message>, sends a normal message.")},
    {"names", runNames, N_("/names <channel>, for nicks on a channel.")},
    {"nick", runNick, N_("/nick <nick>, change nick.")},
    {"notice", runNotice, N_("/notice <nick/channel> <message>, sends a notice.")},
    {"oper", runOper, N_("/oper <login> <password>, oper up.")},
    {"part", runPart, NULL},
    {"raw", runRaw, NULL},
    {"topic", runTopic, N_("/topic <channel> [topic], view or change channel topic.")},
    {"wallops", runWallops, N_("/wallops <message>, send wallop message.")},
    {"who", runWho,
     N_("/who <mask> [o], search for mask on network, if o is supplied, only search "
        "for opers.")},
    {"whois", runWhois, N_("/whois <nick>, whois nick.")},
    {"whowas", runWhowas, N_("/whowas <nick>, whowas nick.")},
};

// Runs one operator-mode command (op, deop, voice, devoice).
void runMode(const CommandLine& c, const ModeCommand& mc) {
  if (c.channelForm) {
    c.server->sendMode(first(c.args) + " " +
                       chatwords::createModes(mc.sign, mc.letter, rest(c.args)));
  } else if (c.inChannel && c.args.empty()) {
    usage(c.tab, _(mc.usageBare));
  } else if (c.inChannel && !c.channelArg) {
    c.server->sendMode(c.label + " " + chatwords::createModes(mc.sign, mc.letter, c.args));
  } else {
    usage(c.tab, _(mc.usageChannel));
  }
}

// Runs a slash command; FALSE when the lines after it must be dropped.
FXbool runCommand(const CommandLine& c, const FXString& word) {
  for (const ModeCommand& mc : MODE_COMMANDS) {
    if (word != mc.word) continue;
    runMode(c, mc);
    c.tab->commandline->setText("");
    return TRUE;
  }
  const Command* found = NULL;
  for (const Command& cmd : COMMANDS) {
    if (word == cmd.word) found = &cmd;
  }
  if (!found) {
    c.tab->appendIrcStyledText(
        FXStringFormat(_("Unknown command '%s', type /commands for available commands"),
                       word.text()),
        IrcTabItem::ERROR_STYLE);
  } else {
    Outcome outcome = found->run(c);
    if (outcome == STOP) return FALSE;
    if (outcome == USAGE) usage(c.tab, _(found->usage));
  }
  c.tab->commandline->setText("");
  return TRUE;
}

// Handles one entered line; FALSE when the lines after it must be dropped
// (the tab may be gone, or the connect dialog was asked for).
FXbool enterLine(IrcTabItem* tab, const FXString& line) {
  IrcSocket* server = tab->server;

  tab->commandsHistory.append(line);
  tab->currentPosition = tab->commandsHistory.no();
  if (tab->commandsHistory.no() > tab->historySize) {
    tab->commandsHistory.erase(0);
    tab->currentPosition--;
  }

  const FXbool slash = !line.empty() && line[0] == '/';
  FXString word;
  if (slash) {
    FXint blank = line.find(' ');
    word = line.mid(1, (blank < 0 ? line.length() : blank) - 1);
    word.lower();
  }

  if (!server->getConnected()) {
    if (word == "commands") {
      listCommands(tab);
      tab->commandline->setText("");
      return TRUE;
    }
    tab->appendIrcStyledText(_("You aren't connected"), IrcTabItem::ERROR_STYLE);
    requestMainWindow(tab, IrcTabItem::ID_CONNECTREQUEST);
    tab->commandline->setText("");
    return FALSE;
  }

  if (!slash) {
    if (tab->type != IrcTabItem::SERVER && !line.empty()) {
      tab->appendIrcText("<" + server->getNickName() + "> " + line);
      server->sendMsg(tab->getName(), line);
    }
    tab->commandline->setText("");
    return TRUE;
  }

  CommandLine c;
  c.tab = tab;
  c.server = server;
  c.label = tab->getName();
  c.nick = server->getNickName();
  c.args = rest(line);
  c.inChannel = tab->type == IrcTabItem::CHANNEL;
  c.channelArg = ircwords::isChannel(c.args);
  c.channelForm = c.channelArg && !rest(c.args).empty();
  c.targetForm = !rest(c.args).empty() && namesChannel(tab, first(c.args));
  return runCommand(c, word);
}

}  // namespace

// Pasted text may hold several lines, each handled as if entered by itself. They are copied out
// first, because enterLine clears the field.
long IrcTabItem::onCommandline(FXObject*, FXSelector, void*) {
  std::vector<FXString> lines = chatwords::splitLines(commandline->getText());
  // Guarantees one pass, so that Enter in an empty field still asks for a connection when there is
  // none.
  if (lines.empty()) lines.push_back(FXString());
  for (const FXString& line : lines) {
    // After FALSE this tab may no longer exist, so the code that follows must not use any member.
    if (!enterLine(this, line)) break;
  }
  return 1;
}

namespace {
// Pasted lines are cut to fit a server's line of 512 bytes with the
// command, the target and the sender's prefix that the server adds.
const FXint PASTE_PIECE = 400;
// Bytes of pasted lines entered per turn of the event loop.
const FXint PASTE_TURN = 64 * 1024;
// Outgoing bytes the connection may hold before more pasted lines go in.
const FXint PASTE_WAITING = 256 * 1024;
}  // namespace

// A paste too long for the command line: its lines are entered as if each
// had been typed, a few at a time, so that the window stays responsive.
long IrcTabItem::onPaste(FXObject*, FXSelector, void* ptr) {
  const FXString* text = static_cast<const FXString*>(ptr);
  if (!text) return 1;
  FXbool idle = pastedQueue.empty();
  for (FXString& line : pastedLines(*text, PASTE_PIECE)) pastedQueue.push_back(line);
  if (idle && !pastedQueue.empty()) getApp()->addTimeout(this, ID_PASTELINES, 1);
  return 1;
}

long IrcTabItem::onPasteLines(FXObject*, FXSelector, void*) {
  // Taken out first: entering a line may delete this tab (/quit), and then
  // nothing of it is touched again.
  // The connection's queue of outgoing lines empties first.
  if (server->getWaitingBytes() > PASTE_WAITING) {
    getApp()->addTimeout(this, ID_PASTELINES, 10);
    return 1;
  }
  std::deque<FXString> lines;
  lines.swap(pastedQueue);
  FXint bytes = 0;
  while (!lines.empty() && bytes < PASTE_TURN) {
    FXString line = lines.front();
    lines.pop_front();
    bytes += line.length() + 1;
    // Not connected (the rest is dropped, as for lines entered at once) or gone.
    if (!enterLine(this, line)) return 1;
  }
  if (!lines.empty()) {
    lines.swap(pastedQueue);
    for (FXString& line : lines) pastedQueue.push_back(line);
    getApp()->addTimeout(this, ID_PASTELINES, 1);
  }
  return 1;
}

FXbool IrcTabItem::isChannel(const FXString& text) {
  return ircwords::isChannel(text);
}

FXString IrcTabItem::createModes(FXchar sign, FXchar mode, FXString nicks) {
  return chatwords::createModes(sign, mode, nicks);
}

FXString IrcTabItem::getParam(const FXString& text, FXint n, FXbool toEnd) {
  return ircwords::param(text, n, toEnd, ' ');
}

FXString IrcTabItem::getParam(FXString text, FXint n, FXbool toEnd, const FXchar& separator) {
  return ircwords::param(text, n, toEnd, separator);
}
