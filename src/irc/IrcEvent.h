#ifndef VOMEL_IRCEVENT_H
#define VOMEL_IRCEVENT_H

#include <fx.h>

class IrcSocket;

// Event codes a connection sends to its targets (fixed numbers).
enum IrcEventType {
  IRC_CONNECT = 0,
  IRC_DISCONNECT = 1,
  IRC_ERROR = 2,
  IRC_NEWCHANNEL = 3,
  IRC_QUERY = 4,
  IRC_PRIVMSG = 5,
  IRC_ACTION = 6,
  IRC_CTCPREPLY = 7,
  IRC_CTCPREQUEST = 8,
  IRC_JOIN = 9,
  IRC_PART = 10,
  IRC_QUIT = 11,
  IRC_UNKNOWN = 12,
  IRC_TOPIC = 13,
  IRC_NICK = 14,
  IRC_USERMODE = 15,
  IRC_CHMODE = 16,
  IRC_CHANNELMODEIS = 17,
  IRC_SERVERREPLY = 18,
  IRC_SERVERERROR = 19,
  IRC_AWAY = 20,
  IRC_NOTOPIC = 21,
  IRC_CURRENTTOPIC = 22,
  IRC_TOPICSETBY = 23,
  IRC_NAMREPLY = 24,
  IRC_ENDOFNAMES = 25,
  IRC_MOTD = 26,
  IRC_KICK = 27,
  IRC_SERVERNOTICE = 28,
  IRC_NOTICE = 29,
  IRC_INVITE = 30,
  IRC_ENDOFWHO = 31,
  IRC_ENDMOTD = 32
};

// What a connection tells its targets; the data of (SEL_COMMAND, IrcSocket::ID_SERVER).
// It lives on the sender's stack for the duration of one dispatch.
struct IrcEvent {
  FXint eventType;
  IrcSocket* socket;
  FXString param1;
  FXString param2;
  FXString param3;
  FXString param4;

  IrcEvent() : eventType(0), socket(NULL) {}
  ~IrcEvent() {}
};

// What a connection knows about one user.
struct NickInfo {
  FXString nick;
  FXString user;
  FXString real;
  FXString host;
  FXbool away;

  NickInfo() : away(FALSE) {}
  NickInfo(const NickInfo& o)
      : nick(o.nick), user(o.user), real(o.real), host(o.host), away(o.away) {}
  NickInfo& operator=(const NickInfo& o) {
    nick = o.nick;
    user = o.user;
    real = o.real;
    host = o.host;
    away = o.away;
    return *this;
  }
  ~NickInfo() {}
};

// One ignored user: nick, channel and server patterns ("all" means any).
struct IgnoreUser {
  FXString nick;
  FXString channel;
  FXString server;

  IgnoreUser() {}
  IgnoreUser(const FXString& n, const FXString& c, const FXString& s)
      : nick(n), channel(c), server(s) {}
  IgnoreUser(const IgnoreUser& o) : nick(o.nick), channel(o.channel), server(o.server) {}
  IgnoreUser& operator=(const IgnoreUser& o) {
    nick = o.nick;
    channel = o.channel;
    server = o.server;
    return *this;
  }
  ~IgnoreUser() {}
};

#endif
