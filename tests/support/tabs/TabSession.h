#ifndef VOMEL_TESTS_TABSESSION_H
#define VOMEL_TESTS_TABSESSION_H

// A tab test's connection: the real IrcSocket connected over 127.0.0.1 to a
// ScriptedPeer and registered, a RecorderWindow as its first target and real
// tabs added on it. Server lines go in as bytes through the real parser; what
// the client sends comes back as the exact bytes it wrote.
//
//   TabSession s;                                       // "me" on irc.test
//   IrcTabItem* chan = s.addTab("#chan", IrcTabItem::CHANNEL);
//   s.window->showAndSettle();
//   EXPECT_EQ(s.sent(), (std::vector<std::string>{"MODE #chan"}));  // a new channel tab asks
//   s.serverSays(":irc.test 353 me = #chan :me @alice");  // returns once handled
//   s.serverSays({":bob!u@h PRIVMSG #chan :hi me", ":bob!u@h PART #chan"});
//   EXPECT_EQ(lastChatLine(chan), "bob has parted #chan");
//   EXPECT_EQ(lastChatStyle(chan), IrcTabItem::USER_STYLE);
//   enterLine(chan, "/part bye");
//   EXPECT_EQ(s.sent(), (std::vector<std::string>{"PART #chan :bye"}));
//
// serverSays waits on the client's answer to a PING sent after the lines (no
// sleeps); those PONGs never show in sent(). Lines of one call arrive in one
// read (up to about 1 KB), so they are handled one after the other without a
// layout of the tab book in between, as from a busy server. sent() returns
// the CR LF lines written since the last call (sentBytes() the bytes
// themselves), after waiting until the client's writes have all arrived or
// it has closed; serverCloses() ends the connection from the server's side.
//
// With Options::connect false the session starts unconnected; connect()
// connects and registers later (tabs added before see the connect lines).
// Options::window puts a second connection's tabs on another session's
// window. window->onEvent acts on events before the tabs see them, as the
// main window does (making or deleting tabs inside the dispatch).

#include <fx.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "irc/IrcSocket.h"
#include "support/irc/TestSocket.h"
#include "support/net/ScriptedPeer.h"
#include "support/tabs/RecorderWindow.h"
#include "tabs/IrcTabItem.h"

// The real connection with its inner lists open to the tests.
using SessionSocket = vomeltest::TestSocket;

class TabSession {
public:
  struct Options {
    FXString nick = "me";
    FXString serverName = "irc.test";  // the name the session shows once connected
    FXString encoding = "UTF-8";
    bool connect = true;            // connect and register in the constructor
    RecorderWindow* window = NULL;  // a main window shared with another session
  };

  TabSession();  // default Options, the tab test application with its icons
  explicit TabSession(const Options& options, FXApp* app = NULL);
  // Closes the connection (without events to the tabs) and deletes the window.
  ~TabSession();
  TabSession(const TabSession&) = delete;
  TabSession& operator=(const TabSession&) = delete;

  // Connects to the peer, waits for NICK and USER, answers 001 and forgets
  // the registration bytes. False (with a test failure) when that fails.
  bool connect();

  // RecorderWindow::addTab on this session's connection.
  IrcTabItem* addTab(const FXString& label, IrcTabItem::TYPE type,
                     const TabSettings& settings = TabSettings());

  // Sends each line with CR LF and returns once the client has handled them all.
  void serverSays(const std::string& line);
  void serverSays(std::initializer_list<std::string> lines);
  // Sends exactly these bytes (no CR LF added) and waits as serverSays does.
  void serverSends(const std::string& bytes);

  // The server closes the connection; returns once the client has seen it.
  void serverCloses();

  // Lines the client sent since the last call, without CR LF; sentBytes the bytes.
  std::vector<std::string> sent();
  std::string sentBytes();
  // The last line of sent(), "" when none.
  std::string lastSent();

  FXApp* app;
  vomeltest::ScriptedPeer peer;
  RecorderWindow* window;
  SessionSocket* socket;

private:
  void pumpEvents();
  void collect();
  Options options;
  bool ownWindow;
  std::string clientBytes;  // sent by the client, sync answers taken out
  int syncCount = 0;
};

// Types a line into the tab's command line and presses Enter.
void enterLine(IrcTabItem* tab, const FXString& line);

// The last chat line of a tab without its time stamp, "" when none; the
// style its message starts with, -1 when none.
std::string lastChatLine(IrcTabItem* tab);
FXint lastChatStyle(IrcTabItem* tab);

// The texts of the tab's user list in order, separated by blanks.
std::string userListText(IrcTabItem* tab);

#endif
