// Connecting: quick connect, the server list and the connect procedure.
#include "app/vomel.h"

long vomel::onCmdConnect(FXObject*, FXSelector, void*) { return 1; }

long vomel::onCmdServers(FXObject*, FXSelector, void*) { return 1; }

void vomel::startConnection(const FXString&, FXint, const FXString&, const FXString&,
                            const FXString&, const FXString&, const FXString&, FXbool) {}

FXbool vomel::serverExist(const FXString&, const FXint&) { return FALSE; }
