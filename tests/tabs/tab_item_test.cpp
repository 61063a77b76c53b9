// The tab object under a real display: construction, layout, retyping,
// setters, text output with styles and the scroll rule.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/tabs/TabSession.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"

namespace {

using Lines = std::vector<std::string>;

std::string str(const FXString& s) {
  return std::string(s.text(), s.length());
}

class TabTest : public ::testing::Test {
protected:
  void SetUp() override {
    app = tabTestApp();
    if (!serverTabIcon) makeAllIcons(app);
    session = new TabSession();
    TabSession::Options o;
    o.connect = false;
    o.window = session->window;
    idleSession = new TabSession(o);
    win = session->window;
    sock = session->socket;
    idle = idleSession->socket;
  }
  void TearDown() override { closeSessions(); }

  // Deletes both connections and the window with its tabs.
  void closeSessions() {
    delete idleSession;
    delete session;
    idleSession = session = NULL;
  }

  Lines sent() { return session->sent(); }

  // The text of chat line `n` (0 first, negative from the end), without its line end.
  std::string line(IrcTabItem* tab, int n) {
    std::string all = str(tab->text->getText());
    Lines lines;
    size_t start = 0;
    for (size_t i = 0; i < all.size(); i++)
      if (all[i] == '\n') {
        lines.push_back(all.substr(start, i - start));
        start = i + 1;
      }
    if (n < 0) n += (int)lines.size();
    return n >= 0 && n < (int)lines.size() ? lines[n] : "<no line>";
  }

  // Style runs of the last line after its time stamp, as "style:text|...",
  // with the line end shown as "\n".
  std::string runs(IrcTabItem* tab) {
    ChatText* t = tab->text;
    FXint end = t->getLength();
    FXint begin = t->lineStart(end - 1);
    FXString txt, sty;
    t->extractText(txt, begin, end - begin);
    t->extractStyle(sty, begin, end - begin);
    std::string out;
    int cur = -1;
    for (FXint i = 11; i < txt.length(); i++) {
      int s = (FXuchar)sty[i];
      if (s != cur) {
        if (!out.empty()) out += "|";
        out += std::to_string(s) + ":";
        cur = s;
      }
      out += txt[i] == '\n' ? std::string("\\n") : std::string(1, txt[i]);
    }
    return out;
  }

  FXApp* app;
  TabSession* session;
  TabSession* idleSession;  // not connected, on the same window
  RecorderWindow* win;
  IrcSocket* sock;
  IrcSocket* idle;
};

TEST_F(TabTest, MetaClassMapAndIdentifiers) {
  EXPECT_STREQ(IrcTabItem::metaClass.getClassName(), "IrcTabItem");
  EXPECT_EQ(IrcTabItem::metaClass.getBaseClass(), &FXTabItem::metaClass);

  // The factory builds an empty tab (kept: the toolkit's own windows made
  // this way are not meant to be deleted before they are loaded).
  FXObject* made = IrcTabItem::metaClass.makeInstance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isMemberOf(FXMETACLASS(IrcTabItem)));
  EXPECT_EQ(static_cast<IrcTabItem*>(made)->logstream, nullptr);

  // (SEL_COMMAND, 1) is the connection's event, not FXWindow::ID_HIDE.
  IrcTabItem* tab = win->addTab(sock, "irc.test", IrcTabItem::SERVER);
  win->showAndSettle();
  session->serverSays(":irc.test 376 me :End of MOTD command");
  EXPECT_EQ(lastChatLine(tab), "End of /MOTD command");
  EXPECT_TRUE(tab->shown());
}

TEST_F(TabTest, ChannelTabAsksForModesOnlyWhenConnected) {
  win->addTab(sock, "#test", IrcTabItem::CHANNEL);
  EXPECT_EQ(sent(), Lines({"MODE #test"}));
  win->addTab(sock, "bob", IrcTabItem::QUERY);
  win->addTab(sock, "irc.test", IrcTabItem::SERVER);
  EXPECT_TRUE(sent().empty());
  win->addTab(idle, "#test", IrcTabItem::CHANNEL);
  EXPECT_TRUE(idleSession->sent().empty());
}

TEST_F(TabTest, WidgetTreeAndVisibility) {
  IrcTabItem* server = win->addTab(sock, "irc.test", IrcTabItem::SERVER);
  IrcTabItem* chan = win->addTab(sock, "#test", IrcTabItem::CHANNEL);
  IrcTabItem* query = win->addTab(sock, "bob", IrcTabItem::QUERY);
  TabSettings hidden;
  hidden.usersShown = FALSE;
  IrcTabItem* chan2 = win->addTab(sock, "#quiet", IrcTabItem::CHANNEL, hidden);
  win->showAndSettle();

  // Tab n is child 2n, its page child 2n+1.
  IrcTabItem* tabs[] = {server, chan, query, chan2};
  for (int n = 0; n < 4; n++) {
    EXPECT_EQ(win->tabbook->childAtIndex(2 * n), tabs[n]);
    EXPECT_EQ(win->tabbook->childAtIndex(2 * n + 1), tabs[n]->frame);
  }
  EXPECT_EQ(chan->text->getParent(), chan->textframe);
  EXPECT_EQ(chan->topicline->getParent(), chan->textframe);
  EXPECT_EQ(chan->users->getParent(), chan->usersframe);
  EXPECT_EQ(chan->commandline->getParent(), chan->frame);
  EXPECT_EQ(chan->users->getTarget(), chan);
  EXPECT_EQ(chan->users->getSelector(), (FXSelector)IrcTabItem::ID_USERS);
  EXPECT_EQ(chan->commandline->getTarget(), chan);
  EXPECT_EQ(chan->topicline->getSelector(), (FXSelector)IrcTabItem::ID_TOPIC);
  EXPECT_TRUE(chan->text->isStyled());
  EXPECT_TRUE(chan->text->getTextStyle() & TEXT_WORDWRAP);
  EXPECT_TRUE(chan->text->getTextStyle() & TEXT_READONLY);

  EXPECT_TRUE(chan->topicline->shown());
  EXPECT_TRUE(chan->usersframe->shown());
  EXPECT_FALSE(chan2->usersframe->shown());
  EXPECT_TRUE(chan2->topicline->shown());
  for (IrcTabItem* t : {server, query}) {
    EXPECT_FALSE(t->topicline->shown());
    EXPECT_FALSE(t->usersframe->shown());
    EXPECT_FALSE(t->users->shown());
    EXPECT_EQ(str(t->topicline->getText()), "No topic is set");
  }
  EXPECT_EQ(server->getIcon(), serverTabIcon);
  EXPECT_EQ(query->getIcon(), queryTabIcon);
  EXPECT_EQ(server->getIconPosition(), (FXuint)ICON_BEFORE_TEXT);
  EXPECT_EQ(chan->getServerName(), FXString("irc.test"));
  EXPECT_EQ(query->getType(), (FXint)IrcTabItem::QUERY);
  EXPECT_EQ(chan->historySize, 25);
  EXPECT_TRUE(chan->editableTopic);
  EXPECT_FALSE(chan->iamOp);
}

TEST_F(TabTest, TextStylesStartFromTheColours) {
  IrcTabItem* tab = win->addTab(sock, "#test", IrcTabItem::CHANNEL);
  const IrcColor& c = tab->colors;
  EXPECT_EQ(tab->text->getHiliteStyles(), tab->textStyle);
  const FXColor fore[8] = {c.user, c.action, c.notice, c.error, c.text, c.text, c.text, c.hilight};
  const FXuint flags[8] = {0,
                           0,
                           0,
                           0,
                           FXText::STYLE_BOLD,
                           FXText::STYLE_UNDERLINE,
                           FXText::STYLE_BOLD | FXText::STYLE_UNDERLINE,
                           0};
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(tab->textStyle[i].normalForeColor, fore[i]) << "style " << i + 1;
    EXPECT_EQ(tab->textStyle[i].normalBackColor, c.back);
    EXPECT_EQ(tab->textStyle[i].activeBackColor, c.back);
    EXPECT_EQ(tab->textStyle[i].hiliteBackColor, FXRGB(255, 128, 128));
    EXPECT_EQ(tab->textStyle[i].selectBackColor, app->getSelbackColor());
    EXPECT_EQ(tab->textStyle[i].style, flags[i]);
  }
  EXPECT_EQ(tab->text->getBackColor(), c.back);
  EXPECT_EQ(tab->text->getTextColor(), c.text);
  EXPECT_EQ(tab->commandline->getBackColor(), c.back);
  EXPECT_EQ(tab->users->getBackColor(), c.back);
  EXPECT_EQ(tab->users->getTextColor(), c.text);
}

TEST_F(TabTest, SettersApplyColoursAndFonts) {
  IrcTabItem* tab = win->addTab(sock, "#test", IrcTabItem::CHANNEL);
  IrcColor c = {FXRGB(1, 2, 3),    FXRGB(4, 5, 6),    FXRGB(7, 8, 9),   FXRGB(10, 11, 12),
                FXRGB(13, 14, 15), FXRGB(16, 17, 18), FXRGB(19, 20, 21)};
  tab->setColor(c);
  const FXColor fore[8] = {c.user, c.action, c.notice, c.error, c.text, c.text, c.text, c.hilight};
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(tab->textStyle[i].normalForeColor, fore[i]) << "style " << i + 1;
    EXPECT_EQ(tab->textStyle[i].normalBackColor, c.back);
    EXPECT_EQ(tab->textStyle[i].activeBackColor, c.back);
  }
  EXPECT_EQ(tab->text->getBackColor(), c.back);
  EXPECT_EQ(tab->text->getActiveBackColor(), c.back);
  EXPECT_EQ(tab->commandline->getBackColor(), c.back);
  EXPECT_EQ(tab->users->getBackColor(), c.back);
  EXPECT_EQ(tab->commandline->getTextColor(), c.text);
  EXPECT_EQ(tab->commandline->getCursorColor(), c.text);
  EXPECT_EQ(tab->users->getTextColor(), c.text);

  FXFont* big = new FXFont(app, "helvetica", 14);
  FXFont* other = new FXFont(app, "courier", 12);
  big->create();
  other->create();
  FXFont* cmdFont = tab->commandline->getFont();
  FXFont* listFont = tab->users->getFont();
  tab->setIrcFont(big);
  EXPECT_EQ(tab->text->getFont(), big);
  EXPECT_EQ(tab->topicline->getFont(), big);
  EXPECT_EQ(tab->commandline->getFont(), cmdFont);
  EXPECT_EQ(tab->users->getFont(), listFont);
  tab->setSameCmd(TRUE);
  tab->setSameList(TRUE);
  EXPECT_EQ(tab->commandline->getFont(), cmdFont);  // only at the next setIrcFont
  tab->setIrcFont(big);
  EXPECT_EQ(tab->commandline->getFont(), big);
  EXPECT_EQ(tab->users->getFont(), big);
  tab->setSameCmd(FALSE);
  tab->setIrcFont(other);
  EXPECT_EQ(tab->commandline->getFont(), big);  // the old font does not come back
  EXPECT_EQ(tab->users->getFont(), other);

  tab->setCommandsList("join;part;");
  tab->setMaxAway(7);
  tab->setNickCompletionChar(",");
  EXPECT_EQ(tab->commandsList, FXString("join;part;"));
  EXPECT_EQ(tab->maxAway, 7);
  EXPECT_EQ(tab->nickCompletionChar, FXString(","));
  closeSessions();  // the tab goes before its fonts
  delete big;
  delete other;
}

TEST_F(TabTest, SetTypeRetypesWidgetsListAndIcon) {
  IrcTabItem* tab = win->addTab(sock, "#test", IrcTabItem::CHANNEL);
  win->showAndSettle();
  tab->users->appendItem("alice");
  tab->users->appendItem("bob");
  tab->numberUsers = 2;
  tab->topic = "old topic";
  tab->iamOp = TRUE;
  EXPECT_EQ(sent(), Lines({"MODE #test"}));

  tab->setType(IrcTabItem::QUERY, "bob");
  EXPECT_EQ(tab->getType(), (FXint)IrcTabItem::QUERY);
  EXPECT_EQ(str(tab->getText()), "bob");
  EXPECT_EQ(tab->users->getNumItems(), 0);
  EXPECT_EQ(tab->numberUsers, 0);
  EXPECT_FALSE(tab->topicline->shown());
  EXPECT_EQ(str(tab->topicline->getText()), "");
  EXPECT_EQ(str(tab->topic), "No topic is set");
  EXPECT_FALSE(tab->usersframe->shown());
  EXPECT_EQ(tab->getIcon(), queryTabIcon);
  EXPECT_TRUE(tab->iamOp);  // left alone
  EXPECT_TRUE(sent().empty());

  // SERVER -> QUERY leaves the list alone; -> CHANNEL keeps what it holds.
  tab->setType(IrcTabItem::SERVER, "irc.test");
  tab->users->appendItem("carl");
  tab->numberUsers = 1;
  tab->setType(IrcTabItem::QUERY, "carl");
  EXPECT_EQ(tab->users->getNumItems(), 1);
  EXPECT_EQ(tab->numberUsers, 1);
  tab->setType(IrcTabItem::CHANNEL, "#new");
  EXPECT_EQ(tab->users->getNumItems(), 1);
  EXPECT_TRUE(tab->topicline->shown());
  EXPECT_EQ(str(tab->topicline->getText()), "No topic is set");
  EXPECT_TRUE(tab->usersframe->shown());
  EXPECT_EQ(tab->getIcon(), channelTabIcon);
  EXPECT_EQ(sent(), Lines({"MODE #new"}));

  // Any other value changes nothing.
  tab->setType((IrcTabItem::TYPE)7, "#other");
  EXPECT_EQ(tab->getType(), (FXint)IrcTabItem::CHANNEL);
  EXPECT_EQ(str(tab->getText()), "#new");
}

TEST_F(TabTest, LabelsShowAmpersandsExactly) {
  // Callers double every "&" of a name; the label, the wire and the
  // comparisons then use the name as shown.
  IrcTabItem* tab = win->addTab(sock, "&&local", IrcTabItem::CHANNEL);
  EXPECT_EQ(str(tab->getText()), "&local");
  EXPECT_EQ(session->lastSent(), "MODE &local");
  tab->setType(IrcTabItem::CHANNEL, "#a&&b");
  EXPECT_EQ(str(tab->getText()), "#a&b");
  EXPECT_EQ(session->lastSent(), "MODE #a&b");
}

TEST_F(TabTest, HideAndShowUsers) {
  TabSettings s;
  IrcTabItem* query = win->addTab(sock, "bob", IrcTabItem::QUERY, s);
  IrcTabItem* chan = win->addTab(sock, "#test", IrcTabItem::CHANNEL, s);
  win->showAndSettle();
  query->hideUsers();
  chan->hideUsers();
  EXPECT_FALSE(query->usersShown);
  EXPECT_FALSE(query->usersframe->shown());
  EXPECT_FALSE(chan->usersShown);
  EXPECT_FALSE(chan->usersframe->shown());
  EXPECT_FALSE(chan->users->shown());
  query->setType(IrcTabItem::CHANNEL, "#q");
  EXPECT_FALSE(query->usersframe->shown());
  chan->showUsers();
  EXPECT_TRUE(chan->usersShown);
  EXPECT_TRUE(chan->usersframe->shown());
  EXPECT_TRUE(chan->users->shown());
  query->showUsers();
  EXPECT_TRUE(query->usersframe->shown());
}

TEST_F(TabTest, TimeStampAndPlainLines) {
  IrcTabItem* tab = win->addTab(sock, "#test", IrcTabItem::CHANNEL);
  tab->appendIrcText("hello world");
  tab->appendIrcStyledText("an error", IrcTabItem::ERROR_STYLE);
  std::regex stamp("^\\[\\d\\d:\\d\\d:\\d\\d\\] hello world$");
  EXPECT_TRUE(std::regex_match(line(tab, 0), stamp)) << line(tab, 0);
  EXPECT_EQ(runs(tab), "4:an error\\n");
  // The stamp is plain.
  EXPECT_EQ(tab->text->getStyle(tab->text->lineStart(tab->text->getLength() - 1)), 0);
  tab->clearChat();
  EXPECT_EQ(tab->text->getLength(), 0);
}

struct RunCase {
  const char* what;
  const char* msg;
  const char* runs;
};

TEST_F(TabTest, BoldAndUnderlineRunsTable) {
  const RunCase cases[] = {
      {"plain", "just text", "0:just text\\n"},
      {"bold then plain", "\x02word\x02 second", "5:word|0: second\\n"},
      {"bold and underline", "\x02\x1fword", "7:word|0:\\n"},
      {"underline alone", "\x1fword", "6:word|0:\\n"},
      {"underline inside bold",
       "\x02"
       "a\x1f"
       "b\x02"
       "c\x1f"
       "d",
       "5:a|7:b|6:c|0:d\\n"},
      {"colour codes removed",
       "\x03"
       "4,12word",
       "0:word\\n"},
      {"colour and bold",
       "\x03"
       "04\x02"
       "red bold",
       "5:red bold|0:\\n"},
      {"third digit shown",
       "\x03"
       "123",
       "0:3\\n"},
      {"comma then letter", "\x03,x", "0:x\\n"},
      {"0x0f in a styled message is removed",
       "\x02"
       "a\x0f"
       "b",
       "5:ab|0:\\n"},
      {"only 0x0f stays in the chat",
       "a\x0f"
       "b",
       "0:a\x0f"
       "b\\n"},
  };
  IrcTabItem* tab = win->addTab(sock, "#test", IrcTabItem::CHANNEL);
  for (const RunCase& c : cases) {
    tab->appendIrcText(c.msg);
    EXPECT_EQ(runs(tab), c.runs) << c.what;
  }
}

TEST_F(TabTest, StyledTextDropsAllCodes) {
  IrcTabItem* tab = win->addTab(sock, "#test", IrcTabItem::CHANNEL);
  tab->appendIrcStyledText(
      "\x02"
      "bold\x02 \x03"
      "4red\x0f",
      IrcTabItem::USER_STYLE);
  EXPECT_EQ(runs(tab), "1:bold red\\n");
  tab->appendIrcStyledText("me", IrcTabItem::HILIGHT_STYLE);
  EXPECT_EQ(runs(tab), "8:me\\n");
}

TEST_F(TabTest, ScrollRuleKeepsAScrolledBackView) {
  IrcTabItem* tab = win->addTab(sock, "#test", IrcTabItem::CHANNEL);
  IrcTabItem* other = win->addTab(sock, "#other", IrcTabItem::CHANNEL);
  win->showAndSettle();
  win->tabbook->setCurrent(0);
  settle(app);
  ASSERT_TRUE(tab->isCurrent());
  ASSERT_FALSE(other->isCurrent());
  for (int i = 0; i < 300; i++) tab->appendIrcText(FXStringFormat("line %d", i));
  settle(app);
  FXScrollBar* sb = tab->text->verticalScrollBar();
  ASSERT_GT(sb->getRange(), sb->getHeight() * 2);
  // At the end: a new line keeps the end in view.
  tab->appendIrcText("near the end");
  settle(app);
  FXint bottom = sb->getPosition();
  EXPECT_GT(bottom, 0);
  // Scrolled up: new lines leave the view alone.
  tab->text->setPosition(0, 0);
  settle(app);
  for (int i = 0; i < 5; i++) tab->appendIrcText("more");
  settle(app);
  EXPECT_EQ(sb->getPosition(), 0);
  // Forced: to the end whatever the view.
  tab->makeLastRowVisible(TRUE);
  settle(app);
  EXPECT_GE(sb->getPosition(), bottom);

  // A tab that is not current always follows its last line.
  win->tabbook->setCurrent(1);
  settle(app);
  for (int i = 0; i < 300; i++) other->appendIrcText(FXStringFormat("other %d", i));
  win->tabbook->setCurrent(0);
  settle(app);
  other->text->setPosition(0, 0);
  other->appendIrcText("last");
  settle(app);
  EXPECT_FALSE(other->isCurrent());
  EXPECT_GT(other->text->verticalScrollBar()->getPosition(), 0);
}

TEST_F(TabTest, IsCurrentFollowsTheTabBook) {
  IrcTabItem* a = win->addTab(sock, "#a", IrcTabItem::CHANNEL);
  IrcTabItem* b = win->addTab(sock, "#b", IrcTabItem::CHANNEL);
  win->showAndSettle();
  win->tabbook->setCurrent(1);
  EXPECT_FALSE(a->isCurrent());
  EXPECT_TRUE(b->isCurrent());
  b->reparentTab();
  a->reparentTab();
  EXPECT_EQ(win->tabbook->childAtIndex(0), b);
  EXPECT_EQ(win->tabbook->childAtIndex(1), b->frame);
  EXPECT_EQ(win->tabbook->childAtIndex(2), a);
  EXPECT_EQ(win->tabbook->childAtIndex(3), a->frame);
}

}  // namespace

namespace {

TEST_F(TabTest, BurstsReachTheWidgetTogetherAndReadersSeeThemAtOnce) {
  IrcTabItem* tab = win->addTab(sock, "#test", IrcTabItem::CHANNEL);
  win->showAndSettle();
  tab->appendIrcText("one");
  tab->appendIrcText("\x02two");
  FXText* plain = tab->text;
  EXPECT_EQ(plain->FXText::getLength(), 0);    // still gathered
  EXPECT_EQ(line(tab, -1).substr(11), "two");  // reading through the tab's text flushes
  EXPECT_EQ(plain->FXText::getLength(), tab->text->getLength());
  EXPECT_EQ(runs(tab), "5:two|0:\\n");
  // Other changes go in after the gathered lines.
  tab->appendIrcText("three");
  tab->text->appendText("raw\n");
  EXPECT_EQ(line(tab, -2).substr(11), "three");
  EXPECT_EQ(line(tab, -1), "raw");
  tab->appendIrcText("four");
  tab->clearChat();
  EXPECT_EQ(tab->text->getLength(), 0);
  settle(app);
  EXPECT_EQ(tab->text->getLength(), 0);
}

TEST_F(TabTest, GatheredLinesOfManyTabsLandAndAClosedTabIsLeftOut) {
  IrcTabItem* a = win->addTab(sock, "#a", IrcTabItem::CHANNEL);
  IrcTabItem* b = win->addTab(sock, "#b", IrcTabItem::CHANNEL);
  IrcTabItem* c = win->addTab(sock, "#c", IrcTabItem::CHANNEL);
  win->showAndSettle();
  session->serverSays(
      {":x!u@h PRIVMSG #a :to a", ":x!u@h PRIVMSG #b :to b", ":x!u@h PRIVMSG #c :to c"});
  if (ChatText::waitingTexts() == 0) GTEST_SKIP() << "the lines landed before the PONG";
  EXPECT_EQ(3, ChatText::waitingTexts());
  // The tab in the middle goes with its lines still gathered.
  sock->removeTarget(b);
  FXWindow* page = b->getNext();
  delete b;
  delete page;
  EXPECT_EQ(2, ChatText::waitingTexts());
  settle(app);
  EXPECT_EQ(0, ChatText::waitingTexts());
  for (IrcTabItem* t : {a, c}) {
    const std::string text(t->text->FXText::getText().text());
    EXPECT_NE(std::string::npos, text.find("<x> to " + std::string(1, t->getName()[1]))) << text;
  }
}

TEST_F(TabTest, AViewMovedBeforeTheBurstLandsStaysPut) {
  IrcTabItem* tab = win->addTab(sock, "#test", IrcTabItem::CHANNEL);
  win->showAndSettle();
  for (int i = 0; i < 300; i++) tab->appendIrcText(FXStringFormat("line %d", i));
  settle(app);
  FXScrollBar* sb = tab->text->verticalScrollBar();
  ASSERT_GT(sb->getPosition(), 0);
  // A burst asks for the end, then the user scrolls up before it lands.
  tab->appendIrcText("new");
  tab->text->setPosition(0, -40);
  settle(app);
  EXPECT_EQ(sb->getPosition(), 40);
  // A forced scroll goes to the end all the same.
  tab->makeLastRowVisible(TRUE);
  tab->text->setPosition(0, -40);
  settle(app);
  EXPECT_GT(sb->getPosition(), 40);
}

}  // namespace
