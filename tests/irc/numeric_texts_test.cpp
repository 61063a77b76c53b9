// Every numeric reply text once, over a real connection: a server line goes
// in through the scripted peer, the events the targets see come out.
#include <gtest/gtest.h>

#include <string>

#include "irc/IrcSocket.h"
#include "support/net/EventRecorder.h"
#include "support/net/FoxLoop.h"
#include "support/net/ScriptedPeer.h"

using vomeltest::EventRecorder;
using vomeltest::RecordedEvent;

namespace {

const char* typeName(int type) {
  switch (type) {
    case IRC_CHANNELMODEIS:
      return "CHANNELMODEIS";
    case IRC_SERVERREPLY:
      return "REPLY";
    case IRC_SERVERERROR:
      return "ERROR";
    case IRC_AWAY:
      return "AWAY";
    case IRC_NOTOPIC:
      return "NOTOPIC";
    case IRC_CURRENTTOPIC:
      return "CURRENTTOPIC";
    case IRC_TOPICSETBY:
      return "TOPICSETBY";
    case IRC_NAMREPLY:
      return "NAMREPLY";
    case IRC_ENDOFNAMES:
      return "ENDOFNAMES";
    case IRC_MOTD:
      return "MOTD";
    case IRC_ENDOFWHO:
      return "ENDOFWHO";
    case IRC_ENDMOTD:
      return "ENDMOTD";
    default:
      return "OTHER";
  }
}

// One event as "TYPE param1", with " | param2" when there is one.
std::string shown(const RecordedEvent& e) {
  std::string s = std::string(typeName(e.type)) + " " + e.p1;
  if (!e.p2.empty()) s += " | " + e.p2;
  return s;
}

struct Reply {
  const char* line;   // after ":irc.test "; the client's nick is "me"
  const char* shown;  // the events raised, one per line
};

// Run with LC_ALL=C and TZ=UTC: "%x %X" is "MM/DD/YY HH:MM:SS".
const Reply kReplies[] = {
    // Fixed texts
    {"219 me L :End of /STATS report", "REPLY End of STATS report"},
    {"305 me :You are no longer away", "REPLY You are no longer marked as being away"},
    {"306 me :You are away", "REPLY You have been marked as being away"},
    {"318 me bob :End of /WHOIS list", "REPLY End of WHOIS"},
    {"369 me bob :End of WHOWAS", "REPLY End of WHOWAS"},
    {"374 me :End of /INFO list", "REPLY End of INFO list"},
    {"381 me :You are now an operator", "REPLY You are now an IRC operator"},
    // Formatted texts
    {"242 me :Server Up 12 days 1:02:03", "REPLY Server Up 12 days 1:02:03"},
    {"313 me bob :is an IRC operator", "REPLY bob is an IRC operator"},
    {"320 me bob :is identified", "REPLY bob : is identified to services"},
    {"341 me bob #chan", "REPLY You invite bob to #chan"},
    {"342 me bob :Summoning", "REPLY bob :Summoning user to IRC"},
    // WHOIS
    {"311 me bob bu b.host * :Bob Q. Public",
     "REPLY Start of WHOIS\nREPLY bob [bu@b.host]\nREPLY Realname: Bob Q. Public"},
    {"312 me bob irc.test :Test server", "REPLY Server: irc.test [Test server]"},
    {"317 me bob 3725 86400 :seconds idle, signon time",
     "REPLY Idle: 1:2:5\nREPLY Signon: 01/02/70 00:00:00"},
    {"319 me bob :@#one +#two", "REPLY Channels: @#one +#two"},
    // Replies with an event of their own
    {"301 me bob :gone fishing", "AWAY bob | gone fishing"},
    {"324 me #chan +ntk key", "CHANNELMODEIS #chan | +ntk"},
    {"331 me #chan :No topic", "NOTOPIC #chan | No topic is set"},
    {"332 me #chan :all: welcome", "CURRENTTOPIC #chan | Topic for #chan : all: welcome"},
    {"333 me #chan bob!bu@b.host 0", "TOPICSETBY #chan | Set bob 01/01/70 00:00:00"},
    {"353 me @ #chan :@bob +ann me", "NAMREPLY #chan | @bob +ann me"},
    {"366 me #chan :End of /NAMES list", "ENDOFNAMES #chan"},
    {"372 me :- be nice", "MOTD - be nice"},
    {"329 me #chan 1700000000", ""},
    // Ban list entries
    {"367 me #chan *!*@bad.host", "REPLY #chan *!*@bad.host"},
    {"367 me #chan *!*@bad.host bob 3600", "REPLY #chan *!*@bad.host bob 01/01/70 01:00:00"},
    // Fixed error texts
    {"409 me :No origin", "ERROR No origin specified"},
    {"411 me :No recipient", "ERROR No recipient given"},
    {"412 me :No text", "ERROR No text to send"},
    {"424 me :File error", "ERROR File error doing"},
    {"431 me :No nick", "ERROR No nickname given"},
    {"445 me :SUMMON disabled", "ERROR SUMMON has been disabled"},
    {"446 me :USERS disabled", "ERROR USERS has been disabled"},
    {"451 me :Not registered", "ERROR You have not registered"},
    {"462 me :Already registered", "ERROR Unauthorized command (already registered)"},
    {"463 me :Not privileged", "ERROR Your host isn't among the privileged"},
    {"464 me :Bad password", "ERROR Password incorrect"},
    {"465 me :Banned", "ERROR You are banned from this server"},
    {"466 me :Soon banned", "ERROR You will be banned from this server"},
    {"481 me :Not oper", "ERROR Permission Denied- You're not an IRC operator"},
    {"483 me :Server kill", "ERROR You can't kill a server!"},
    {"484 me :Restricted", "ERROR Your connection is restricted!"},
    {"485 me :Not original", "ERROR You're not the original channel operator"},
    {"491 me :No O-lines", "ERROR No O-lines for your host"},
    {"501 me :Unknown flag", "ERROR Unknown MODE flag"},
    {"502 me :Other users", "ERROR Cannot change mode for other users"},
    // Formatted error texts
    {"401 me bob :No such nick", "ERROR bob :No such nick/channel"},
    {"402 me far.away :No such server", "ERROR far.away :No such server"},
    {"403 me #none :No such channel", "ERROR #none :No such channel"},
    {"404 me #chan :Cannot send", "ERROR #chan :Cannot send to channel"},
    {"405 me #many :Too many", "ERROR #many :You have joined too many channels"},
    {"406 me gone :No such nick", "ERROR gone :There was no such nickname"},
    {"407 me a,b :Duplicate", "ERROR a,b :Too many targets"},
    {"408 me svc :No such service", "ERROR svc :No such service"},
    {"413 me $mask :No toplevel", "ERROR $mask :No toplevel domain specified"},
    {"414 me $*.* :Wildcard", "ERROR $*.* :Wildcard in toplevel domain"},
    {"415 me $x :Bad mask", "ERROR $x :Bad Server/host mask"},
    {"421 me FOO :Unknown command", "ERROR FOO :Unknown command"},
    {"423 me irc.test :No info", "ERROR irc.test :No administrative info available"},
    {"432 me b@d :Erroneous", "ERROR b@d :Erroneous nickname"},
    {"436 me bob :Collision", "ERROR bob :Nickname collision"},
    {"437 me #held :Unavailable", "ERROR #held :Nick/channel is temporarily unavailable"},
    {"441 me ann #chan :Not there", "ERROR ann #chan :They aren't on that channel"},
    {"442 me #chan :Not on it", "ERROR #chan :You're not on that channel"},
    {"443 me ann #chan :Already there", "ERROR ann #chan :is already on channel"},
    {"444 me ann :Not logged in", "ERROR ann :User not logged in"},
    {"461 me JOIN :Need more", "ERROR JOIN :Not enough parameters"},
    {"467 me #chan :Key set", "ERROR #chan :Channel key already set"},
    {"471 me #full :Full", "ERROR #full :Cannot join channel (+l)"},
    {"472 me Q :Unknown mode", "ERROR Q :is unknown mode char to me for channel"},
    {"473 me #inv :Invite only", "ERROR #inv :Cannot join channel (+i)"},
    {"474 me #ban :Banned", "ERROR #ban :Cannot join channel (+b)"},
    {"475 me #key :Bad key", "ERROR #key :Cannot join channel (+k)"},
    {"482 me #chan :Not op", "ERROR #chan :You're not channel operator"},
    // Errors translated only when recognised
    {"476 me #x :Bad Channel Mask", "ERROR #x :Bad Channel Mask"},
    {"476 me #x :Illegal name", "ERROR me #x :Illegal name"},
    {"477 me #x :Channel doesn't support modes", "ERROR #x :Channel doesn't support modes"},
    {"477 me #x :No modes here", "ERROR me #x :No modes here"},
    {"478 me #x *!*@h :Channel list is full", "ERROR #x *!*@h :Channel list is full"},
    {"478 me #x *!*@h :Too many bans", "ERROR me #x *!*@h :Too many bans"},
    // End or lack of the message of the day
    {"376 me :End of MOTD", "REPLY End of /MOTD command\nENDMOTD "},
    {"422 me :No MOTD", "ERROR MOTD File is missing\nENDMOTD "},
    // Nick in use (registered: no retry)
    {"433 me ann :Nickname in use", "ERROR ann :Nickname is already in use"},
    // WHO without a silent request
    {"352 me #chan bu b.host irc.test bob H :0 Bob", "REPLY #chan bu b.host irc.test bob H :0 Bob"},
    {"315 me #chan :End of /WHO list", "REPLY End of WHO list"},
    // Default branch
    {"001 me :Welcome to the test net", "REPLY Welcome to the test net"},
    {"251 me :There are 2 users", "REPLY There are 2 users"},
    {"368 me #chan :End of ban list", "REPLY #chan :End of ban list"},
};

TEST(NumericTexts, EveryReplyTextOverTheConnection) {
  FXApp* app = vomeltest::headlessApp();
  EventRecorder recorder;
  vomeltest::ScriptedPeer peer;
  ASSERT_TRUE(peer.listening());
  IrcSocket socket(app, &recorder, 0, "UTF-8", "");
  socket.setServerName("127.0.0.1");
  socket.setServerPort(peer.port());
  socket.setNickName("me");
  ASSERT_EQ(1, socket.connectServer());
  ASSERT_TRUE(peer.acceptClient());
  ASSERT_TRUE(peer.waitFor("USER ", 3000, [&] { vomeltest::pumpFor(app, 1); }));
  ASSERT_TRUE(peer.send(":irc.test 001 me :Welcome\r\n"));
  ASSERT_TRUE(vomeltest::pumpUntil(
      app, [&] { return recorder.find(IRC_SERVERREPLY, "Welcome") >= 0; }, 3000));

  // Each reply is followed by a marker reply; the events before the marker are the reply's.
  const std::string marker = "-- end of reply --";
  for (const Reply& r : kReplies) {
    recorder.clear();
    ASSERT_TRUE(
        peer.send(std::string(":irc.test ") + r.line + "\r\n:irc.test 999 me :" + marker + "\r\n"));
    ASSERT_TRUE(vomeltest::pumpUntil(
        app, [&] { return recorder.find(IRC_SERVERREPLY, marker) >= 0; }, 3000))
        << r.line;
    std::string all;
    for (size_t i = 0; i < recorder.events.size(); ++i) {
      const RecordedEvent& e = recorder.events[i];
      if (e.type == IRC_SERVERREPLY && e.p1 == marker) break;
      if (!all.empty()) all += "\n";
      all += shown(e);
    }
    EXPECT_EQ(r.shown, all) << r.line;
  }
  socket.disconnect();
}

}  // namespace
