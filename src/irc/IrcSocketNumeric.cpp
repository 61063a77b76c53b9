// Numeric replies of the server.

#include "irc/IrcSocket.h"
#include "irc/ServerTime.h"

#include "platform/Gettext.h"

namespace {

// How many times a refused nick is retried with "_" before registration.
const FXint MAX_NICK_RETRIES = 5;

FXString lowered(const FXString& s) {
  FXString copy(s);
  copy.lower();
  return copy;
}

}  // namespace

void IrcSocket::handleNumeric(const FXint& number, const FXString& params) {
  // word N and words N.. of the reply
#define W(n) getParam(params, n, FALSE)
#define WS(n) getParam(params, n, TRUE)
  switch (number) {
    // Fixed texts
    case 219:
      sendEvent(IRC_SERVERREPLY, _("End of STATS report"));
      break;
    case 305:
      sendEvent(IRC_SERVERREPLY, _("You are no longer marked as being away"));
      break;
    case 306:
      sendEvent(IRC_SERVERREPLY, _("You have been marked as being away"));
      break;
    case 318:
      sendEvent(IRC_SERVERREPLY, _("End of WHOIS"));
      break;
    case 369:
      sendEvent(IRC_SERVERREPLY, _("End of WHOWAS"));
      break;
    case 374:
      sendEvent(IRC_SERVERREPLY, _("End of INFO list"));
      break;
    case 381:
      sendEvent(IRC_SERVERREPLY, _("You are now an IRC operator"));
      break;

    // Formatted texts
    case 242:
      sendEvent(IRC_SERVERREPLY,
                FXStringFormat(_("Server Up %s days %s"), W(4).text(), WS(6).text()));
      break;
    case 313:
      sendEvent(IRC_SERVERREPLY, FXStringFormat(_("%s is an IRC operator"), W(2).text()));
      break;
    case 320:
      sendEvent(IRC_SERVERREPLY, FXStringFormat(_("%s : is identified to services"), W(2).text()));
      break;
    case 341:
      sendEvent(IRC_SERVERREPLY,
                FXStringFormat(_("You invite %s to %s"), W(2).text(), W(3).text()));
      break;
    case 342:
      sendEvent(IRC_SERVERREPLY, FXStringFormat(_("%s :Summoning user to IRC"), W(2).text()));
      break;

    // WHOIS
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

    // Replies with an event of their own
    case 301:
      sendEvent(IRC_AWAY, W(2), WS(3).after(':'));
      break;
    case 324:
      sendEvent(IRC_CHANNELMODEIS, W(2), W(3));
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
                               formatServerTime(_("%x %X"), W(4)).text()));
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
    case 367: {
      const FXString set = WS(5);
      if (set.empty())
        sendEvent(IRC_SERVERREPLY, W(2) + " " + W(3));
      else
        sendEvent(IRC_SERVERREPLY,
                  W(2) + " " + W(3) + " " + W(4) + " " + formatServerTime("%x %X", set));
      break;
    }

    // Fixed error texts
    case 409:
      sendEvent(IRC_SERVERERROR, _("No origin specified"));
      break;
    case 411:
      sendEvent(IRC_SERVERERROR, _("No recipient given"));
      break;
    case 412:
      sendEvent(IRC_SERVERERROR, _("No text to send"));
      break;
    case 424:
      sendEvent(IRC_SERVERERROR, _("File error doing"));
      break;
    case 431:
      sendEvent(IRC_SERVERERROR, _("No nickname given"));
      break;
    case 445:
      sendEvent(IRC_SERVERERROR, _("SUMMON has been disabled"));
      break;
    case 446:
      sendEvent(IRC_SERVERERROR, _("USERS has been disabled"));
      break;
    case 451:
      sendEvent(IRC_SERVERERROR, _("You have not registered"));
      break;
    case 462:
      sendEvent(IRC_SERVERERROR, _("Unauthorized command (already registered)"));
      break;
    case 463:
      sendEvent(IRC_SERVERERROR, _("Your host isn't among the privileged"));
      break;
    case 464:
      sendEvent(IRC_SERVERERROR, _("Password incorrect"));
      break;
    case 465:
      sendEvent(IRC_SERVERERROR, _("You are banned from this server"));
      break;
    case 466:
      sendEvent(IRC_SERVERERROR, _("You will be banned from this server"));
      break;
    case 481:
      sendEvent(IRC_SERVERERROR, _("Permission Denied- You're not an IRC operator"));
      break;
    case 483:
      sendEvent(IRC_SERVERERROR, _("You can't kill a server!"));
      break;
    case 484:
      sendEvent(IRC_SERVERERROR, _("Your connection is restricted!"));
      break;
    case 485:
      sendEvent(IRC_SERVERERROR, _("You're not the original channel operator"));
      break;
    case 491:
      sendEvent(IRC_SERVERERROR, _("No O-lines for your host"));
      break;
    case 501:
      sendEvent(IRC_SERVERERROR, _("Unknown MODE flag"));
      break;
    case 502:
      sendEvent(IRC_SERVERERROR, _("Cannot change mode for other users"));
      break;

      // Formatted error texts
#define ERR1(code, fmt)                                           \
  case code:                                                      \
    sendEvent(IRC_SERVERERROR, FXStringFormat(fmt, W(2).text())); \
    break;
#define ERR2(code, fmt)                                                        \
  case code:                                                                   \
    sendEvent(IRC_SERVERERROR, FXStringFormat(fmt, W(2).text(), W(3).text())); \
    break;
      ERR1(401, _("%s :No such nick/channel"))
      ERR1(402, _("%s :No such server"))
      ERR1(403, _("%s :No such channel"))
      ERR1(404, _("%s :Cannot send to channel"))
      ERR1(405, _("%s :You have joined too many channels"))
      ERR1(406, _("%s :There was no such nickname"))
      ERR1(407, _("%s :Too many targets"))
      ERR1(408, _("%s :No such service"))
      ERR1(413, _("%s :No toplevel domain specified"))
      ERR1(414, _("%s :Wildcard in toplevel domain"))
      ERR1(415, _("%s :Bad Server/host mask"))
      ERR1(421, _("%s :Unknown command"))
      ERR1(423, _("%s :No administrative info available"))
      ERR1(432, _("%s :Erroneous nickname"))
      ERR1(436, _("%s :Nickname collision"))
      ERR1(437, _("%s :Nick/channel is temporarily unavailable"))
      ERR2(441, _("%s %s :They aren't on that channel"))
      ERR1(442, _("%s :You're not on that channel"))
      ERR2(443, _("%s %s :is already on channel"))
      ERR1(444, _("%s :User not logged in"))
      ERR1(461, _("%s :Not enough parameters"))
      ERR1(467, _("%s :Channel key already set"))
      ERR1(471, _("%s :Cannot join channel (+l)"))
      ERR1(472, _("%s :is unknown mode char to me for channel"))
      ERR1(473, _("%s :Cannot join channel (+i)"))
      ERR1(474, _("%s :Cannot join channel (+b)"))
      ERR1(475, _("%s :Cannot join channel (+k)"))
      ERR1(482, _("%s :You're not channel operator"))
#undef ERR1
#undef ERR2

    // Errors translated only when recognised
    case 476:
      if (WS(3).contains("Bad Channel Mask"))
        sendEvent(IRC_SERVERERROR, FXStringFormat(_("%s :Bad Channel Mask"), W(2).text()));
      else
        sendEvent(IRC_SERVERERROR, params);
      break;
    case 477:
      if (WS(3).contains("Channel doesn't support modes"))
        sendEvent(IRC_SERVERERROR,
                  FXStringFormat(_("%s :Channel doesn't support modes"), W(2).text()));
      else
        sendEvent(IRC_SERVERERROR, params);
      break;
    case 478:
      if (WS(3).contains("Channel list is full"))
        sendEvent(IRC_SERVERERROR,
                  FXStringFormat(_("%s %s :Channel list is full"), W(2).text(), W(3).text()));
      else
        sendEvent(IRC_SERVERERROR, params);
      break;

    // End or lack of the message of the day: join the start channels once
    case 376:
    case 422:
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
      break;

    // Nick in use: retried with "_" only while registering, a few times
    case 433: {
      sendEvent(IRC_SERVERERROR, FXStringFormat(_("%s :Nickname is already in use"), W(2).text()));
      // The server addresses an unregistered client as "*".
      if (W(1) == "*") nickRegistered = FALSE;
      if (!nickRegistered && nickRetries < MAX_NICK_RETRIES) {
        ++nickRetries;
        nickName += "_";
        sendNick(nickName);
      }
      break;
    }

    // Silent WHO requests
    case 352:
    case 315: {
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
          addNick(W(6), W(3), WS(9), W(4), W(7)[0] != 'H');
        else
          sendEvent(IRC_SERVERREPLY, WS(2));
      } else {
        if (match >= 0) {
          silentRequests.erase(match);
          sendEvent(IRC_ENDOFWHO, W(2));
        } else {
          sendEvent(IRC_SERVERREPLY, _("End of WHO list"));
        }
      }
      break;
    }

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
#undef W
#undef WS
}
