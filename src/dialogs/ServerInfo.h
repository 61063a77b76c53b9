#ifndef VOMEL_SERVERINFO_H
#define VOMEL_SERVERINFO_H

#include <fx.h>

// One stored server of the server list. The constructor leaves port and
// autoconnect unset: whoever creates an entry assigns both.
struct ServerInfo {
  FXString hostname;
  FXint port;
  FXString nick;
  FXString realname;
  FXString passwd;  // plain in memory, scrambled in the settings file
  FXString channels;
  FXbool autoconnect;

  ServerInfo() {}
  ~ServerInfo() {}
  ServerInfo(const ServerInfo& o) { *this = o; }
  ServerInfo& operator=(const ServerInfo& o) {
    hostname = o.hostname;
    port = o.port;
    nick = o.nick;
    realname = o.realname;
    passwd = o.passwd;
    channels = o.channels;
    autoconnect = o.autoconnect;
    return *this;
  }
};

// TRUE when text holds a CR, LF or NUL: sent in an IRC line it would end the
// line early and let the rest pass as a command of its own.
FXbool hasLineBreak(const FXString& text);

#endif
