#ifndef VOMEL_H
#define VOMEL_H

#include <fx.h>
#include <FXArray.h>

#include "dialogs/ServerInfo.h"
#include "platform/SettingsFile.h"
#include "platform/Version.h"
#include "tabs/IrcColor.h"

class IrcSocket;
class IrcTabItem;
struct IgnoreUser;
struct TabIndex;

// Comparison of the tab order: server name, then label, without regard to case.
int compareTabs(IrcTabItem* const* a, IrcTabItem* const* b);

// The main window: menus, the tab book with every tab, the connections and
// the settings of the run.
class vomel : public FXMainWindow {
  FXDECLARE(vomel)
  friend struct vomelProbe;  // tests look inside through this
protected:
  vomel();

private:
  vomel(const vomel&);
  vomel& operator=(const vomel&);

  FXApp* app = NULL;
  FXArray<ServerInfo> serverList;
  FXArray<IgnoreUser> usersIgnore;
  FXbool usersShown = FALSE;
  FXbool logging = FALSE;
  FXbool ownServerWindow = FALSE;
  FXbool serverWindow = FALSE;
  FXbool sameCmd = FALSE;
  FXbool sameList = FALSE;
  IrcColor colors = {};
  FXString commandsList;
  FXString themesList;
  FXString themePath;
  FXString logPath;
  FXint maxAway = 0;
  FXString nickCompletionChar;
  FXFont* ircFont = NULL;
  FXMenuBar* menubar = NULL;
  FXMenuPane* serverMenu = NULL;
  FXMenuPane* helpMenu = NULL;
  FXMenuPane* editMenu = NULL;
  FXMenuCommand* disconnectEntry = NULL;
  FXMenuCommand* closeTabEntry = NULL;
  FXMenuCommand* clearEntry = NULL;
  FXMenuCommand* clearAllEntry = NULL;
  FXMenuCheck* usersEntry = NULL;
  FXStatusBar* statusbar = NULL;
  FXVerticalFrame* mainframe = NULL;
  FXTabBook* tabbook = NULL;
  FXArray<IrcSocket*> servers;
  FXString encoding;
  FXArray<FXFont*> retiredFonts;  // IRC fonts replaced by the preferences, still in use
  // What stood at the settings file's place at start; only a regular or a
  // missing file is ever replaced.
  SettingsFileKind settingsKind = SettingsFileKind::Regular;
  FXString settingsReason;
  FXArray<IrcSocket*> quitting;   // connections whose QUIT still goes out while quitting
  void leaveLoop();

public:
  enum {
    ID_QUIT = FXMainWindow::ID_LAST,  // 60
    ID_SERVERS,                       // 61
    ID_CONNECT,                       // 62
    ID_DISCONNECT,                    // 63
    ID_CLOSETAB,                      // 64
    ID_SELECTTAB,                     // 65
    ID_NEXTTAB,                       // 66
    ID_NEXTUNREAD,                    // 67
    ID_CLEAR,                         // 68
    ID_CLEARALL,                      // 69
    ID_USERS,                         // 70
    ID_OPTIONS,                       // 71
    ID_HELP,                          // 72
    ID_ABOUT,                         // 73
    ID_TABS,                          // 74
    ID_QUITWAIT,                      // 75: connections still writing their QUIT
    ID_LAST
  };

  vomel(FXApp* app);
  virtual void create();
  virtual ~vomel();

  // Menu commands (vomelCommands.cpp)
  long onCmdQuit(FXObject*, FXSelector, void*);
  long onQuitWait(FXObject*, FXSelector, void*);
  long onCmdAbout(FXObject*, FXSelector, void*);
  long onCmdDisconnect(FXObject*, FXSelector, void*);
  long onCmdUsers(FXObject*, FXSelector, void*);
  long onCmdHelp(FXObject*, FXSelector, void*);
  long onCmdOptions(FXObject*, FXSelector, void*);

  // Connecting (vomelConnect.cpp)
  long onCmdConnect(FXObject*, FXSelector, void*);
  long onCmdServers(FXObject*, FXSelector, void*);

  // Event routing and tab management (vomelRouting.cpp)
  long onIrcEvent(FXObject*, FXSelector, void*);
  long onTabBook(FXObject*, FXSelector, void*);
  long onCmdClear(FXObject*, FXSelector, void*);
  long onCmdClearAll(FXObject*, FXSelector, void*);
  long onCmdCloseTab(FXObject*, FXSelector, void*);
  long onCmdSelectTab(FXObject*, FXSelector, void*);
  long onCmdNextTab(FXObject*, FXSelector, void*);
  long onCmdNextUnread(FXObject*, FXSelector, void*);

  // Start-up and settings (vomel.cpp, vomelConfig.cpp)
  void detectEncoding();
  void readConfig();
  FXString checkThemePath(const FXString& path);
  FXString checkThemesList(const FXString& list);
  void readServersConfig();
  void saveConfig();
  void setSettingsFileState(SettingsFileKind kind, const FXString& reason);
  FXbool storeSettings();  // saveConfig, then the file; FALSE when not written
  FXString encodePassword(const FXString& passwd);
  FXString decodePassword(const FXString& stored);

  // The connect procedure (vomelConnect.cpp). The caller completes the
  // request (empty nick, realname, short channel text) before the call.
  void startConnection(const FXString& host, FXint port, const FXString& password,
                       const FXString& nick, const FXString& user, const FXString& realname,
                       const FXString& channels, FXbool reuse);
  FXbool serverExist(const FXString& hostname, const FXint& port);

  // Tab management (vomelRouting.cpp)
  IrcSocket* findServer(IrcTabItem* tab);  // the tab's connection, or NULL
  IrcTabItem* addTab(IrcSocket* server, const FXString& label, FXint type);
  void closeTab(FXint index);               // index = child index of the tab item
  void closeServerTabs(IrcSocket* server);  // every tab of the connection
  void serverTabBack(IrcSocket* server);    // first tab becomes the server tab
  FXbool tabExist(IrcSocket* server, FXString name);
  FXint getServerTab(IrcSocket* server);
  FXbool isLastTab(IrcSocket* server);
  void sortTabs();
  FXbool placeAddedTabs();    // sortTabs when only new tabs came
  TabIndex* tabIndex = NULL;  // names and order of the tabs, kept between changes
  TabIndex& index();
  TabIndex& namesIndex();  // index() with the names brought up to date
  void dropTabIndex();
  void updateMenus();
  void updateMenus(IrcSocket* closing);                           // closing counts as disconnected
  void fixCurrentTab();                                           // current index back on a tab
  FXbool closeNamedTab(IrcSocket* server, const FXString& name);  // last tab of that label
  void selectTab(FXint index);                                    // tab index, with notification

  // Read-only views for tests and other parts
  FXTabBook* getTabBook() const { return tabbook; }
  const FXArray<IrcSocket*>& getServers() const { return servers; }
  const FXArray<ServerInfo>& getServerList() const { return serverList; }
  const FXString& getEncoding() const { return encoding; }
};

#endif
