// The tab object: construction, layout, text styles and settings.
#include "tabs/IrcTabItem.h"

#include <X11/Xlib.h>

#include "tabs/CommandLine.h"
#include "tabs/Icons.h"
#include "tabs/TabBook.h"
#include "tabs/TabNames.h"

#include "platform/Gettext.h"

FXDEFMAP(IrcTabItem) IrcTabItemMap[] = {
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_COMMANDLINE, IrcTabItem::onCommandline),
    FXMAPFUNC(SEL_KEYPRESS, IrcTabItem::ID_COMMANDLINE, IrcTabItem::onKeyPress),
    FXMAPFUNC(SEL_COMMAND, IrcSocket::ID_SERVER, IrcTabItem::onIrcEvent),
    FXMAPFUNC(SEL_TIMEOUT, IrcTabItem::ID_AWAYTIMER, IrcTabItem::onAwayTimeout),
    FXMAPFUNC(SEL_RIGHTBUTTONRELEASE, IrcTabItem::ID_USERS, IrcTabItem::onRightMouse),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_NEWQUERY, IrcTabItem::onNewQuery),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_WHOIS, IrcTabItem::onWhois),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_OP, IrcTabItem::onOp),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_DEOP, IrcTabItem::onDeop),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_VOICE, IrcTabItem::onVoice),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_DEVOICE, IrcTabItem::onDevoice),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_KICK, IrcTabItem::onKick),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_BAN, IrcTabItem::onBan),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_KICKBAN, IrcTabItem::onKickban),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_TOPIC, IrcTabItem::onTopic),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_PASTE, IrcTabItem::onPaste),
    FXMAPFUNC(SEL_TIMEOUT, IrcTabItem::ID_PASTELINES, IrcTabItem::onPasteLines),
};

// Messages the map doesn't list go on to FXTabItem. ARRAYNUMBER counts the entries, so a new one
// needs no other change here.
FXIMPLEMENT(IrcTabItem, FXTabItem, IrcTabItemMap, ARRAYNUMBER(IrcTabItemMap))

static_assert(IrcTabItem::ID_COMMANDLINE == 54 && IrcTabItem::ID_TOPIC == 68,
              "tab message identifiers are fixed numbers");

IrcTabItem::IrcTabItem() {}

namespace {

// The toolkit asks for structure events on every window and goes over its
// whole event queue for each configure event it gets. A tab's label and page
// need none: their places are the tab book's own. mask caches the events
// the toolkit asks for on a window of the kind, less those.
void dropStructureEvents(FXWindow* window, long& mask) {
  Display* display = static_cast<Display*>(window->getApp()->getDisplay());
  if (mask < 0) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window->id(), &attributes)) return;
    mask = attributes.your_event_mask & ~StructureNotifyMask;
  }
  XSelectInput(display, window->id(), mask);
}

// A tab's page gets the windows of its widgets the first time it is shown,
// at the sizes the tab book's layout gave them meanwhile: a page behind
// others then costs the display server one unmapped window, and its widgets
// send no configure events (the toolkit goes over its whole event queue for
// each of those).
class TabPage : public FXVerticalFrame {
public:
  explicit TabPage(FXComposite* book)
      : FXVerticalFrame(book, FRAME_RAISED | LAYOUT_FILL, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4) {}
  virtual void create() {
    static long events = -1;
    if (!id()) {
      FXWindow::create();  // its own window only, so that it can be reordered
      dropStructureEvents(this, events);
    }
    if (shown()) createWidgets();
  }
  virtual void show() {
    if (id()) createWidgets();
    FXVerticalFrame::show();
  }
  void createWidgets() {
    if (filled) return;
    filled = TRUE;
    FXVerticalFrame::create();
  }

private:
  FXbool filled = FALSE;
};

}  // namespace

FXuint IrcTabItem::changeCount = 0;

IrcTabItem::IrcTabItem(FXTabBook* tabbook, const FXString& label, FXIcon* icon, FXuint opts,
                       TYPE typ, IrcSocket* sock, FXbool ownServerWin, FXbool usersShow, FXbool log,
                       FXString cmdlist, FXString lpath, FXint maxa, IrcColor clrs, FXString nichar,
                       FXFont* font, FXbool scmd, FXbool slist)
    : FXTabItem(tabbook, visibleLabel(nameFromLabel(label)), icon, opts, 0, 0, 0, 0, 2, 2, 2, 2),
      parent(tabbook),
      server(sock),
      type(typ),
      usersShown(usersShow),
      logging(log),
      ownServerWindow(ownServerWin),
      sameCmd(scmd),
      sameList(slist),
      colors(clrs),
      commandsList(cmdlist),
      logPath(lpath),
      maxAway(maxa),
      nickCompletionChar(nichar),
      name(nameFromLabel(label)) {
  changeCount++;
  topic = _("No topic is set");

  if (type == CHANNEL && server->getConnected()) server->sendMode(name);

  frame = new TabPage(parent);
  splitter = new FXSplitter(frame, SPLITTER_REVERSED | SPLITTER_TRACKING | LAYOUT_FILL);

  textframe = new FXVerticalFrame(splitter, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL, 0, 0, 0, 0, 4,
                                  4, 4, 4, 4, 4);
  topicline = new FXTextField(textframe, 50, this, ID_TOPIC,
                              TEXTFIELD_ENTER_ONLY | JUSTIFY_LEFT | FRAME_SUNKEN | LAYOUT_FILL_X, 0,
                              0, 0, 0, 2, 2, 2, 2);
  topicline->setText(topic);
  if (type != CHANNEL) topicline->hide();
  topicline->setFont(font);

  text = new ChatText(textframe, NULL, 0,
                      TEXT_AUTOSCROLL | TEXT_SHOWACTIVE | TEXT_WORDWRAP | TEXT_READONLY |
                          FRAME_SUNKEN | LAYOUT_FILL,
                      0, 0, 0, 0, 3, 3, 2, 2);
  text->setFont(font);

  usersframe =
      new FXVerticalFrame(splitter, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL | LAYOUT_FIX_WIDTH, 0,
                          0, 0, 0, 4, 4, 4, 4, 4, 4);
  users = new FXList(usersframe, this, ID_USERS, LAYOUT_FILL);
  users->setSortFunc(FXList::ascendingCase);
  users->setScrollStyle(HSCROLLING_OFF);
  if (sameList) users->setFont(font);
  if (!(type == CHANNEL && usersShown)) {
    usersframe->hide();
    users->hide();
  }

  commandline = new CommandLine(
      frame, 25, this, ID_COMMANDLINE, ID_PASTE,
      TEXTFIELD_ENTER_ONLY | JUSTIFY_LEFT | FRAME_SUNKEN | LAYOUT_FILL_X | LAYOUT_BOTTOM, 0, 0, 0,
      0, 1, 1, 1, 1);
  if (sameCmd) commandline->setFont(font);

  for (FXint i = 0; i < 8; i++) {
    textStyle[i].normalForeColor = colors.text;
    textStyle[i].normalBackColor = colors.back;
    textStyle[i].selectForeColor = getApp()->getSelforeColor();
    textStyle[i].selectBackColor = getApp()->getSelbackColor();
    textStyle[i].hiliteForeColor = getApp()->getHiliteColor();
    textStyle[i].hiliteBackColor = FXRGB(255, 128, 128);
    textStyle[i].activeBackColor = colors.back;
    textStyle[i].style = 0;
  }
  textStyle[USER_STYLE - 1].normalForeColor = colors.user;
  textStyle[ACTION_STYLE - 1].normalForeColor = colors.action;
  textStyle[NOTICE_STYLE - 1].normalForeColor = colors.notice;
  textStyle[ERROR_STYLE - 1].normalForeColor = colors.error;
  textStyle[BOLD_STYLE - 1].style = FXText::STYLE_BOLD;
  textStyle[UNDERLINE_STYLE - 1].style = FXText::STYLE_UNDERLINE;
  textStyle[BOLDUNDERLINE_STYLE - 1].style = FXText::STYLE_BOLD | FXText::STYLE_UNDERLINE;
  textStyle[HILIGHT_STYLE - 1].normalForeColor = colors.hilight;
  text->setStyled(TRUE);
  text->setHiliteStyles(textStyle);

  text->setBackColor(colors.back);
  text->setActiveBackColor(colors.back);
  commandline->setBackColor(colors.back);
  users->setBackColor(colors.back);
  text->setTextColor(colors.text);
  commandline->setTextColor(colors.text);
  users->setTextColor(colors.text);

  setIconPosition(ICON_BEFORE_TEXT);
}

IrcTabItem::~IrcTabItem() {
  changeCount++;
  closeLogFile();
  if (frame) {  // not for the factory's empty object
    getApp()->removeTimeout(this, ID_AWAYTIMER);
    getApp()->removeTimeout(this, ID_PASTELINES);
  }
}

void IrcTabItem::create() {
  if (id()) return;
  static long events = -1;
  // In our tab book the label is created unmapped: the book maps it once it
  // is laid out where it can be seen.
  const FXuint wasShown = flags & FLAG_SHOWN;
  if (labelsManaged()) flags &= ~FLAG_SHOWN;
  FXTabItem::create();
  flags |= wasShown;
  labelMapped = FALSE;
  dropStructureEvents(this, events);
}

void IrcTabItem::show() {
  // In our tab book FXWindow::show would map the label wherever it stands.
  if (labelsManaged())
    flags |= FLAG_SHOWN;
  else
    FXTabItem::show();
}

void IrcTabItem::hide() {
  FXTabItem::hide();
  labelMapped = FALSE;
}

void IrcTabItem::position(FXint x, FXint y, FXint w, FXint h) {
  const FXbool wasEmpty = width <= 0 || height <= 0;
  FXTabItem::position(x, y, w, h);
  const FXbool isEmpty = width <= 0 || height <= 0;
  // FXWindow::position maps a shown window that gets a size and unmaps one
  // that loses it.
  if (wasEmpty != isEmpty) labelMapped = id() && !isEmpty && shown();
}

FXbool IrcTabItem::labelsManaged() const {
  return getParent()->isMemberOf(FXMETACLASS(TabBook));
}

void IrcTabItem::mapLabel(FXbool want) {
  want = want && shown() && width > 0 && height > 0;
  if (!id() || want == labelMapped) return;
  Display* display = static_cast<Display*>(getApp()->getDisplay());
  if (want)
    XMapWindow(display, id());
  else
    XUnmapWindow(display, id());
  labelMapped = want;
}

void IrcTabItem::createChildren() {
  frame->create();
}

void IrcTabItem::createPage() {
  if (!frame->id()) frame->create();
  if (frame->id()) static_cast<TabPage*>(frame)->createWidgets();
}

void IrcTabItem::clearChat() {
  text->removeText(0, text->getLength());
}

void IrcTabItem::reparentTab() {
  reparentTab(NULL);
}

void IrcTabItem::reparentTab(FXWindow* before) {
  reparent(parent, before);
  frame->reparent(parent, before);
}

// Flips usersShown instead of clearing it, so calls must alternate with showUsers. Tabs that are
// not channels change only the flag, which setType reads later.
void IrcTabItem::hideUsers() {
  usersShown = !usersShown;
  if (type == CHANNEL) {
    usersframe->hide();
    users->hide();
    // Gives the user pane zero width, so the text pane takes up the space.
    splitter->setSplit(1, 0);
  }
}

void IrcTabItem::showUsers() {
  usersShown = !usersShown;
  if (type == CHANNEL) {
    usersframe->show();
    users->show();
    splitter->recalc();
  }
}

void IrcTabItem::setType(const TYPE& typ, const FXString& label) {
  changeCount++;
  if (typ == CHANNEL) {
    if (usersShown) {
      usersframe->show();
      users->show();
    }
    topicline->show();
    topicline->setText(topic);
    splitter->recalc();
    setName(nameFromLabel(label));
    if (server->getConnected()) server->sendMode(name);
    type = CHANNEL;
  } else if (typ == SERVER || typ == QUERY) {
    usersframe->hide();
    users->hide();
    topicline->setText("");
    topicline->hide();
    topic = _("No topic is set");
    setName(nameFromLabel(label));
    splitter->setSplit(1, 0);
    if (type == CHANNEL) {
      users->clearItems();
      numberUsers = 0;
    }
    type = typ;
  }
  closeLogFile();
  if (type == SERVER)
    setIcon(serverTabIcon);
  else if (type == CHANNEL)
    setIcon(channelTabIcon);
  else
    setIcon(queryTabIcon);
}

void IrcTabItem::setName(const FXString& newName) {
  changeCount++;
  name = newName;
  if (server) server->setTargetName(this, name);
  setText(visibleLabel(name));
}

FXString IrcTabItem::getServerName() {
  return server->getServerName();
}

FXint IrcTabItem::getType() {
  return type;
}

// The only setter that also stores into `colors`; the single-colour setters it calls change just
// the styles and widgets. The highlight colour has no setter, so its entry is written directly.
void IrcTabItem::setColor(IrcColor clrs) {
  colors = clrs;
  setTextColor(colors.text);
  setTextBackColor(colors.back);
  setUserColor(colors.user);
  setActionsColor(colors.action);
  setNoticeColor(colors.notice);
  setErrorColor(colors.error);
  textStyle[HILIGHT_STYLE - 1].normalForeColor = colors.hilight;
  text->update();
}

// Changes the normal and active backgrounds of all eight styles; the selection and highlight
// backgrounds keep their values from the constructor.
void IrcTabItem::setTextBackColor(FXColor color) {
  for (FXint i = 0; i < 8; i++) {
    textStyle[i].normalBackColor = color;
    textStyle[i].activeBackColor = color;
  }
  text->setBackColor(color);
  text->setActiveBackColor(color);
  commandline->setBackColor(color);
  users->setBackColor(color);
}

// Just the bold and underline styles follow the plain text colour. User, action, notice, error and
// highlight entries have colours of their own and are left alone.
void IrcTabItem::setTextColor(FXColor color) {
  textStyle[BOLD_STYLE - 1].normalForeColor = color;
  textStyle[UNDERLINE_STYLE - 1].normalForeColor = color;
  textStyle[BOLDUNDERLINE_STYLE - 1].normalForeColor = color;
  text->setTextColor(color);
  commandline->setTextColor(color);
  commandline->setCursorColor(color);
  users->setTextColor(color);
}

// Writing the entry changes nothing on screen by itself; update makes the widget repaint with it,
// including lines already shown in this style.
void IrcTabItem::setUserColor(FXColor color) {
  textStyle[USER_STYLE - 1].normalForeColor = color;
  text->update();
}

void IrcTabItem::setActionsColor(FXColor color) {
  textStyle[ACTION_STYLE - 1].normalForeColor = color;
  text->update();
}

void IrcTabItem::setNoticeColor(FXColor color) {
  textStyle[NOTICE_STYLE - 1].normalForeColor = color;
  text->update();
}

void IrcTabItem::setErrorColor(FXColor color) {
  textStyle[ERROR_STYLE - 1].normalForeColor = color;
  text->update();
}

void IrcTabItem::setCommandsList(const FXString& list) {
  commandsList = list;
}

void IrcTabItem::setMaxAway(FXint maxa) {
  maxAway = maxa;
}

void IrcTabItem::setLogging(FXbool log) {
  logging = log;
  logFailed.clear();
}

void IrcTabItem::setLogPath(const FXString& path) {
  logPath = path;
  logFailed.clear();
  closeLogFile();
}

void IrcTabItem::setNickCompletionChar(const FXString& nichr) {
  nickCompletionChar = nichr;
}

// The chat text and topic line take the font unconditionally, the command line and user list only
// when their flags are set.
void IrcTabItem::setIrcFont(FXFont* font) {
  text->setFont(font);
  topicline->setFont(font);
  if (sameCmd) commandline->setFont(font);
  if (sameList) users->setFont(font);
}

// Stores the flag without touching the widget, so call it before setIrcFont if the new value is to
// count there.
void IrcTabItem::setSameCmd(FXbool scmd) {
  sameCmd = scmd;
}

void IrcTabItem::setSameList(FXbool slist) {
  sameList = slist;
}
