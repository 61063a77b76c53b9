#ifndef VOMEL_IRCTABITEM_H
#define VOMEL_IRCTABITEM_H

#include <fx.h>

#include <deque>
#include <string>
#include <unordered_set>
#include <cstdio>

#include "irc/IrcSocket.h"
#include "tabs/IrcColor.h"
#include "tabs/ChatText.h"

// One tab of the main window's tab book: a server, channel or query tab
// with its page (topic line, chat text, user list, command line).
class IrcTabItem : public FXTabItem {
  FXDECLARE(IrcTabItem)
public:
  // A fixed underlying type: setType is defined for any value (others are ignored).
  enum TYPE : FXint { SERVER = 0, CHANNEL = 1, QUERY = 2 };

  // Text styles of the chat text (style 0 is plain text).
  enum {
    USER_STYLE = 1,
    ACTION_STYLE = 2,
    NOTICE_STYLE = 3,
    ERROR_STYLE = 4,
    BOLD_STYLE = 5,
    UNDERLINE_STYLE = 6,
    BOLDUNDERLINE_STYLE = 7,
    HILIGHT_STYLE = 8
  };

  enum {
    ID_COMMANDLINE = FXTabItem::ID_LAST,  // 54
    ID_CONNECTREQUEST,                    // 55, sent to the main window
    ID_DISCONNECTREQUEST,                 // 56, sent to the main window
    ID_AWAYTIMER,                         // 57
    ID_USERS,                             // 58
    ID_NEWQUERY,                          // 59
    ID_WHOIS,                             // 60
    ID_OP,                                // 61
    ID_DEOP,                              // 62
    ID_VOICE,                             // 63
    ID_DEVOICE,                           // 64
    ID_KICK,                              // 65
    ID_BAN,                               // 66
    ID_KICKBAN,                           // 67
    ID_TOPIC,                             // 68
    ID_PASTE,                             // a paste too long for the command line
    ID_PASTELINES,                        // timer: the next pasted lines go out
    ID_LAST
  };

  IrcTabItem(FXTabBook* tabbook, const FXString& label, FXIcon* icon, FXuint opts, TYPE type,
             IrcSocket* server, FXbool ownServerWindow, FXbool usersShown, FXbool logging,
             FXString commandsList, FXString logPath, FXint maxAway, IrcColor colors,
             FXString nickCompletionChar, FXFont* font, FXbool sameCmd, FXbool sameList);
  ~IrcTabItem();

  // In a TabBook the label's window is mapped only while the label can be
  // seen (the book says which; see TabBook); elsewhere as the toolkit does.
  virtual void create();
  virtual void show();
  virtual void hide();
  virtual void position(FXint x, FXint y, FXint w, FXint h);
  void mapLabel(FXbool want);

  // Operations for the main window
  void createChildren();
  // The widgets of the page get their windows now, not at the page's first
  // showing (nothing before the tab book has its window).
  void createPage();
  void clearChat();
  void reparentTab();                  // item and page to the end of the tab book
  void reparentTab(FXWindow* before);  // item and page in front of before (NULL: the end)
  void hideUsers();
  void showUsers();
  void setType(const TYPE& type, const FXString& label);
  FXString getServerName();
  FXint getType();
  // The exact channel, query or server name (what the wire, comparisons and
  // the log file use); the label shows it with control bytes as blanks.
  const FXString& getName() const { return name; }
  void setName(const FXString& name);
  // Counts every tab built, deleted, renamed or retyped, in any tab book:
  // an index of names or of the order is good while it stays the same.
  static FXuint changes() { return changeCount; }

  // Settings pushed by the main window
  void setColor(IrcColor colors);
  void setTextBackColor(FXColor color);
  void setTextColor(FXColor color);
  void setUserColor(FXColor color);
  void setActionsColor(FXColor color);
  void setNoticeColor(FXColor color);
  void setErrorColor(FXColor color);
  void setCommandsList(const FXString& list);
  void setMaxAway(FXint maxa);
  void setLogging(FXbool log);
  void setLogPath(const FXString& path);
  void setNickCompletionChar(const FXString& nichr);
  void setIrcFont(FXFont* font);
  void setSameCmd(FXbool scmd);
  void setSameList(FXbool slist);

  // Text output and chat log
  void appendIrcText(FXString msg);
  void appendIrcStyledText(FXString msg, FXint style);
  static FXString stripColors(const FXString& text, FXbool stripOther);
  void makeLastRowVisible(FXbool force);
  void openLogFile();
  void closeLogFile();
  void logLine(const FXString& line);

  // Event display
  FXbool isCurrent();
  FXbool isOtherServerCurrent();
  FXbool isCommandIgnored(const FXString& word);

  // User list
  void addUser(const FXString& nick);
  void removeUser(const FXString& nick);
  void renameUser(const FXString& oldnick, const FXString& newnick);
  FXString getNick(FXint index);
  void updateAwayIcons();

  // Command line helpers
  FXbool isChannel(const FXString& text);
  FXString createModes(FXchar sign, FXchar mode, FXString nicks);
  FXString getParam(const FXString& text, FXint n, FXbool toEnd);
  FXString getParam(FXString text, FXint n, FXbool toEnd, const FXchar& separator);

  // Ban notices of a channel mode change
  void showBanMessages(const FXString& mask, const FXbool& adding, const FXString& setter);
  // The same for one mask of a longer MODE line: users already in told
  // (those an earlier mask of the line banned) are not told again.
  void showBanMessages(const FXString& mask, const FXbool& adding, const FXString& setter,
                       std::unordered_set<std::string>& told);

  // Message handlers
  long onCommandline(FXObject*, FXSelector, void*);
  long onKeyPress(FXObject*, FXSelector, void*);
  long onIrcEvent(FXObject*, FXSelector, void*);
  long onAwayTimeout(FXObject*, FXSelector, void*);
  long onRightMouse(FXObject*, FXSelector, void*);
  long onNewQuery(FXObject*, FXSelector, void*);
  long onWhois(FXObject*, FXSelector, void*);
  long onOp(FXObject*, FXSelector, void*);
  long onDeop(FXObject*, FXSelector, void*);
  long onVoice(FXObject*, FXSelector, void*);
  long onDevoice(FXObject*, FXSelector, void*);
  long onKick(FXObject*, FXSelector, void*);
  long onBan(FXObject*, FXSelector, void*);
  long onKickban(FXObject*, FXSelector, void*);
  long onTopic(FXObject*, FXSelector, void*);
  long onPaste(FXObject*, FXSelector, void*);
  long onPasteLines(FXObject*, FXSelector, void*);

  // Members (public: the main window and the tests read them)
  FXTabBook* parent = NULL;
  IrcSocket* server = NULL;
  TYPE type = SERVER;
  FXVerticalFrame* textframe = NULL;
  FXVerticalFrame* usersframe = NULL;
  FXVerticalFrame* frame = NULL;
  FXSplitter* splitter = NULL;
  ChatText* text = NULL;  // an FXText that takes lines in bursts
  FXList* users = NULL;
  FXTextField* commandline = NULL;
  FXTextField* topicline = NULL;
  FXint currentPosition = 0;
  FXint historySize = 25;
  FXint numberUsers = 0;
  FXbool checkAway = FALSE;
  FXbool iamOp = FALSE;
  FXbool usersShown = FALSE;
  FXbool logging = FALSE;
  FXbool ownServerWindow = FALSE;
  FXbool sameCmd = FALSE;
  FXbool sameList = FALSE;
  FXbool editableTopic = TRUE;
  FXArray<FXString> commandsHistory;
  FXHiliteStyle textStyle[8];
  IrcColor colors = {};
  NickInfo nickOnRight;
  FXString nickOnRightChannel;  // the channel whose user list was right-clicked
  FXString commandsList;
  FXString logPath;
  FXString topic;
  FXint maxAway = 0;
  FXString nickCompletionChar;
  FILE* logstream = NULL;            // the open chat log, NULL while closed
  std::deque<FXString> pastedQueue;  // pasted lines still to be entered, oldest first
  // The log file that could not be opened, said once in the tab; not tried
  // again until logging or the log path is set.
  FXString logFailed;
  FXString name;  // see getName
  static FXuint changeCount;

protected:
  IrcTabItem();

private:
  FXbool labelsManaged() const;
  FXbool labelMapped = FALSE;  // what the display server was last asked for

  // Which tabs show an event and how their labels are marked
  FXbool inBackground();
  FXbool showsServerLines();
  void markServerLine();
  void markMessage(const FXString& msg);
  FXbool isConversation(const IrcEvent& ev);

  // One member per connection event (IrcTabItemEvents.cpp)
  void showConnect(const IrcEvent& ev);
  void showError(const IrcEvent& ev);
  void showPrivmsg(const IrcEvent& ev);
  void showAction(const IrcEvent& ev);
  void showCtcpReply(const IrcEvent& ev);
  void showCtcpRequest(const IrcEvent& ev);
  void showJoin(const IrcEvent& ev);
  void showPart(const IrcEvent& ev);
  void showQuit(const IrcEvent& ev);
  void showUnknown(const IrcEvent& ev);
  void showTopic(const IrcEvent& ev);
  void showNick(const IrcEvent& ev);
  void showUserMode(const IrcEvent& ev);
  void showChannelMode(const IrcEvent& ev);
  void showChannelModeIs(const IrcEvent& ev);
  void showServerReply(const IrcEvent& ev);
  void showAway(const IrcEvent& ev);
  void showNoTopic(const IrcEvent& ev);
  void showCurrentTopic(const IrcEvent& ev);
  void showTopicSetBy(const IrcEvent& ev);
  void showNames(const IrcEvent& ev);
  void showEndOfNames(const IrcEvent& ev);
  void showKick(const IrcEvent& ev);
  void showServerNotice(const IrcEvent& ev);
  void showNotice(const IrcEvent& ev);
  void showInvite(const IrcEvent& ev);

  IrcTabItem(const IrcTabItem&);
  IrcTabItem& operator=(const IrcTabItem&);
};

#endif
