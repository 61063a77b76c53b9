// Numeric replies of the server.

#include "irc/IrcSocket.h"
#include "irc/IrcParams.h"
#include "irc/ServerTime.h"

#include "platform/Gettext.h"

namespace {

// How many times a refused nick is retried with "_" before registration.
const FXint MAX_NICK_RETRIES = 5;

// Works on a copy because lower() changes the string in place.
FXString lowered(const FXString& s) {
  FXString copy(s);
  copy.lower();
  return copy;
}

// A reply shown as one text. The text is translated and, where it is a
// format, filled with the reply's words in the order given: n stands for
// word n, -n for words n.. (0 ends the list).
struct NumericText {
  FXint code;
  IrcEventType event;
  const char* text;
  FXint words[2];
};

const NumericText NUMERIC_TEXTS[] = {
    // Fixed texts
    {219, IRC_SERVERREPLY, N_("End of STATS report"), {}},
    {305, IRC_SERVERREPLY, N_("You are no longer marked as being away"), {}},
    {306, IRC_SERVERREPLY, N_("You have been marked as being away"), {}},
    {318, IRC_SERVERREPLY, N_("End of WHOIS"), {}},
    {369, IRC_SERVERREPLY, N_("End of WHOWAS"), {}},
    {374, IRC_SERVERREPLY, N_("End of INFO list"), {}},
    {381, IRC_SERVERREPLY, N_("You are now an IRC operator"), {}},
    // Formatted texts
    {242, IRC_SERVERREPLY, N_("Server Up %s days %s"), {4, -6}},
    {313, IRC_SERVERREPLY, N_("%s is an IRC operator"), {2}},
    {320, IRC_SERVERREPLY, N_("%s : is identified to services"), {2}},
    {341, IRC_SERVERREPLY, N_("You invite %s to %s"), {2, 3}},
    {342, IRC_SERVERREPLY, N_("%s :Summoning user to IRC"), {2}},
    // Fixed error texts
    {409, IRC_SERVERERROR, N_("No origin specified"), {}},
    {411, IRC_SERVERERROR, N_("No recipient given"), {}},
    {412, IRC_SERVERERROR, N_("No text to send"), {}},
    {424, IRC_SERVERERROR, N_("File error doing"), {}},
    {431, IRC_SERVERERROR, N_("No nickname given"), {}},
    {445, IRC_SERVERERROR, N_("SUMMON has been disabled"), {}},
    {446, IRC_SERVERERROR, N_("USERS has been disabled"), {}},
    {451, IRC_SERVERERROR, N_("You have not registered"), {}},
    {462, IRC_SERVERERROR, N_("Unauthorized command (already registered)"), {}},
    {463, IRC_SERVERERROR, N_("Your host isn't among the privileged"), {}},
    {464, IRC_SERVERERROR, N_("Password incorrect"), {}},
    {465, IRC_SERVERERROR, N_("You are banned from this server"), {}},
    {466, IRC_SERVERERROR, N_("You will be banned from this server"), {}},
    {481, IRC_SERVERERROR, N_("Permission Denied- You're not an IRC operator"), {}},
    {483, IRC_SERVERERROR, N_("You can't kill a server!"), {}},
    {484, IRC_SERVERERROR, N_("Your connection is restricted!"), {}},
    {485, IRC_SERVERERROR, N_("You're not the original channel operator"), {}},
    {491, IRC_SERVERERROR, N_("No O-lines for your host"), {}},
    {501, IRC_SERVERERROR, N_("Unknown MODE flag"), {}},
    {502, IRC_SERVERERROR, N_("Cannot change mode for other users"), {}},
    // Formatted error texts
    {401, IRC_SERVERERROR, N_("%s :No such nick/channel"), {2}},
    {402, IRC_SERVERERROR, N_("%s :No such server"), {2}},
    {403, IRC_SERVERERROR, N_("%s :No such channel"), {2}},
    {404, IRC_SERVERERROR, N_("%s :Cannot send to channel"), {2}},
    {405, IRC_SERVERERROR, N_("%s :You have joined too many channels"), {2}},
    {406, IRC_SERVERERROR, N_("%s :There was no such nickname"), {2}},
    {407, IRC_SERVERERROR, N_("%s :Too many targets"), {2}},
    {408, IRC_SERVERERROR, N_("%s :No such service"), {2}},
    {413, IRC_SERVERERROR, N_("%s :No toplevel domain specified"), {2}},
    {414, IRC_SERVERERROR, N_("%s :Wildcard in toplevel domain"), {2}},
    {415, IRC_SERVERERROR, N_("%s :Bad Server/host mask"), {2}},
    {421, IRC_SERVERERROR, N_("%s :Unknown command"), {2}},
    {423, IRC_SERVERERROR, N_("%s :No administrative info available"), {2}},
    {432, IRC_SERVERERROR, N_("%s :Erroneous nickname"), {2}},
    {436, IRC_SERVERERROR, N_("%s :Nickname collision"), {2}},
    {437, IRC_SERVERERROR, N_("%s :Nick/channel is temporarily unavailable"), {2}},
    {441, IRC_SERVERERROR, N_("%s %s :They aren't on that channel"), {2, 3}},
    {442, IRC_SERVERERROR, N_("%s :You're not on that channel"), {2}},
    {443, IRC_SERVERERROR, N_("%s %s :is already on channel"), {2, 3}},
    {444, IRC_SERVERERROR, N_("%s :User not logged in"), {2}},
    {461, IRC_SERVERERROR, N_("%s :Not enough parameters"), {2}},
    {467, IRC_SERVERERROR, N_("%s :Channel key already set"), {2}},
    {471, IRC_SERVERERROR, N_("%s :Cannot join channel (+l)"), {2}},
    {472, IRC_SERVERERROR, N_("%s :is unknown mode char to me for channel"), {2}},
    {473, IRC_SERVERERROR, N_("%s :Cannot join channel (+i)"), {2}},
    {474, IRC_SERVERERROR, N_("%s :Cannot join channel (+b)"), {2}},
    {475, IRC_SERVERERROR, N_("%s :Cannot join channel (+k)"), {2}},
    {482, IRC_SERVERERROR, N_("%s :You're not channel operator"), {2}},
};

// Errors translated only when the server's text holds the English phrase;
// otherwise the reply is shown as it stands.
struct RecognisedError {
  const char* phrase;
  NumericText shown;
};

const RecognisedError RECOGNISED_ERRORS[] = {
    {"Bad Channel Mask", {476, IRC_SERVERERROR, N_("%s :Bad Channel Mask"), {2}}},
    {"Channel doesn't support modes",
     {477, IRC_SERVERERROR, N_("%s :Channel doesn't support modes"), {2}}},
    {"Channel list is full", {478, IRC_SERVERERROR, N_("%s %s :Channel list is full"), {2, 3}}},
};

// The text of a table row for one reply.
FXString numericText(IrcSocket& socket, const NumericText& row, const FXString& params) {
  FXString word[2];
  for (FXint i = 0; i < 2 && row.words[i] != 0; ++i) {
    const FXint n = row.words[i];
    // A single word may be the last parameter in the trailing form.
    word[i] = n < 0 ? socket.getParam(params, -n, TRUE)
                    : ircparams::withoutColon(socket.getParam(params, n, FALSE));
  }
  if (row.words[0] == 0) return _(row.text);
  if (row.words[1] == 0) return FXStringFormat(_(row.text), word[0].text());
  return FXStringFormat(_(row.text), word[0].text(), word[1].text());
}

}  // namespace

void IrcSocket::handleNumeric(const FXint& number, const FXString& params) {
  for (const NumericText& row : NUMERIC_TEXTS) {
    if (row.code != number) continue;
    sendEvent(row.event, numericText(*this, row, params));
    return;
  }
  for (const RecognisedError& row : RECOGNISED_ERRORS) {
    if (row.shown.code != number) continue;
    if (getParam(params, 3, TRUE).contains(row.phrase))
      sendEvent(IRC_SERVERERROR, numericText(*this, row.shown, params));
    else
      sendEvent(IRC_SERVERERROR, params);
    return;
  }

  // word N and words N.. of the reply
  auto W = [&](FXint n) { return getParam(params, n, FALSE); };
  auto WS = [&](FXint n) { return getParam(params, n, TRUE); };
  switch (number) {
    case 311:
    case 312:
    case 317:
    case 319:
      handleWhoisReply(number, params);
      break;

    // Replies with an event of their own
    case 301:
      sendEvent(IRC_AWAY, W(2), WS(3).after(':'));
      break;
    case 324:
      sendEvent(IRC_CHANNELMODEIS, W(2), ircparams::withoutColon(W(3)));
      break;
    case 329:
      break;
    case 331:
      sendEvent(IRC_NOTOPIC, W(2), _("No topic is set"));
      break;
    case 332:
      sendEvent(IRC_CURRENTTOPIC, W(2),
                FXStringFormat(_("Topic for %s : %s"), W(2).text(), WS(3).after(':').text()));
      break;
    case 333:
      sendEvent(IRC_TOPICSETBY, W(2),
                FXStringFormat(_("Set %s %s"), W(3).before('!').text(),
                               formatServerTime(_("%x %X"), ircparams::withoutColon(W(4))).text()));
      break;
    case 353:
      sendEvent(IRC_NAMREPLY, W(3), WS(4).after(':'));
      break;
    case 366:
      sendEvent(IRC_ENDOFNAMES, W(2));
      break;
    case 372:
      sendEvent(IRC_MOTD, WS(2).after(':'));
      break;

    // Ban list entry; not translated
    case 367:
      if (WS(5).empty())
        sendEvent(IRC_SERVERREPLY, W(2) + " " + W(3));
      else
        sendEvent(IRC_SERVERREPLY,
                  W(2) + " " + W(3) + " " + W(4) + " " + formatServerTime("%x %X", WS(5)));
      break;

    case 376:
    case 422:
      handleMotdEnd(number);
      break;
    case 433:
      handleNickInUse(params);
      break;
    case 352:
    case 315:
      handleWhoReply(number, params);
      break;

    case 1: {
      // Registered: the first word is the nick as the server knows it.
      const FXString nick = W(1);
      if (!nick.empty() && nick[0] != ':' && nick != "*") nickName = nick;
      nickRegistered = TRUE;
      nickRetries = 0;
    }
      // fall through
    default: {
      FXString text = WS(2);
      if (text[0] == ':') text.erase(0, 1);
      sendEvent(IRC_SERVERREPLY, text);
      break;
    }
  }
}

// Lines of a WHOIS answer; the user's entry goes into the nick table.
void IrcSocket::handleWhoisReply(const FXint& number, const FXString& params) {
  auto W = [&](FXint n) { return getParam(params, n, FALSE); };
  auto WS = [&](FXint n) { return getParam(params, n, TRUE); };
  switch (number) {
    case 311: {
      sendEvent(IRC_SERVERREPLY, _("Start of WHOIS"));
      sendEvent(IRC_SERVERREPLY, W(2) + " [" + W(3) + "@" + W(4) + "]");
      const FXString real = WS(6).after(':');
      addNick(W(2), W(3), real, W(4));
      sendEvent(IRC_SERVERREPLY, _("Realname: ") + real);
      break;
    }
    case 312:
      sendEvent(IRC_SERVERREPLY, _("Server: ") + W(3) + " [" + WS(4).after(':') + "]");
      break;
    case 317: {
      const FXlong idle = FXLongVal(W(3), 10);
      sendEvent(IRC_SERVERREPLY, _("Idle: ") + FXStringVal((FXlong)(idle / 3600)) + ":" +
                                     FXStringVal((FXlong)((idle / 60) % 60)) + ":" +
                                     FXStringVal((FXlong)(idle % 60)));
      sendEvent(IRC_SERVERREPLY, _("Signon: ") + formatServerTime(_("%x %X"), W(4)));
      break;
    }
    case 319:
      sendEvent(IRC_SERVERREPLY, _("Channels: ") + WS(3).after(':'));
      break;
  }
}

// End or lack of the message of the day: join the start channels once.
void IrcSocket::handleMotdEnd(const FXint& number) {
  if (number == 376)
    sendEvent(IRC_SERVERREPLY, _("End of /MOTD command"));
  else
    sendEvent(IRC_SERVERERROR, _("MOTD File is missing"));
  sendEvent(IRC_ENDMOTD);
  if (!startChannels.empty()) {
    const FXString channels = startChannels;
    startChannels.clear();
    sendJoin(channels);
  }
}

// Nick in use: retried with "_" only while registering, a few times.
void IrcSocket::handleNickInUse(const FXString& params) {
  sendEvent(IRC_SERVERERROR,
            FXStringFormat(_("%s :Nickname is already in use"), getParam(params, 2, FALSE).text()));
  // The server addresses an unregistered client as "*".
  if (getParam(params, 1, FALSE) == "*") nickRegistered = FALSE;
  if (!nickRegistered && nickRetries < MAX_NICK_RETRIES) {
    ++nickRetries;
    nickName += "_";
    sendNick(nickName);
  }
}

// WHO lines (352) and their end (315): taken silently into the nick table
// while a tab's silent request for the channel is pending.
void IrcSocket::handleWhoReply(const FXint& number, const FXString& params) {
  auto W = [&](FXint n) { return getParam(params, n, FALSE); };
  const FXString channel = lowered(W(2));
  FXint match = -1;
  for (FXint i = 0; i < silentRequests.no(); ++i) {
    const FXString& entry = silentRequests[i];
    if (entry.before(' ') == "who" && lowered(entry.after(' ')) == channel) {
      match = i;
      break;
    }
  }
  if (number == 352) {
    if (match >= 0)
      addNick(W(6), W(3), getParam(params, 9, TRUE), W(4), W(7)[0] != 'H');
    else
      sendEvent(IRC_SERVERREPLY, getParam(params, 2, TRUE));
  } else if (match >= 0) {
    silentRequests.erase(match);
    sendEvent(IRC_ENDOFWHO, W(2));
  } else {
    sendEvent(IRC_SERVERREPLY, _("End of WHO list"));
  }
}
