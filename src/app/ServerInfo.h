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

#endif
