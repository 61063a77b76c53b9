// Text output, colour codes and chat logs.
#include "tabs/IrcTabItem.h"

#include <cerrno>
#include <cstring>

#include "tabs/LogFile.h"
#include "tabs/Paths.h"
#include "tabs/StripColors.h"
#include "tabs/TabNames.h"

#include "platform/Gettext.h"

namespace {

// "[<now in format>] ", formatted again only when the second changes.
struct Stamp {
  const FXchar* format;
  FXTime last;
  FXString text;

  const FXString& now() {
    FXTime t = FXSystem::now();
    if (t != last) {
      last = t;
      text = "[" + FXSystem::time(format, t) + "] ";
    }
    return text;
  }
};

// "[HH:MM:SS] " for now.
const FXString& chatStamp() {
  static Stamp stamp = {"%H:%M:%S", -1, FXString()};
  return stamp.now();
}

// "[YYYY-mm-dd HH:MM:SS] " for now.
const FXString& logStamp() {
  static Stamp stamp = {"%Y-%m-%d %H:%M:%S", -1, FXString()};
  return stamp.now();
}

FXbool hasStyleCodes(const FXString& msg) {
  for (FXint i = 0; i < msg.length(); i++) {
    FXchar c = msg[i];
    if (c == '\002' || c == '\003' || c == '\037') return TRUE;
  }
  return FALSE;
}

}  // namespace

FXString IrcTabItem::stripColors(const FXString& text, FXbool stripOther) {
  return ircStripColors(text, stripOther);
}

// Lines go into the chat text through ChatText::queueLine, which gathers
// the lines of a burst into one append; what is shown is the same.
void IrcTabItem::appendIrcText(FXString msg) {
  const FXString& stamp = chatStamp();
  if (hasStyleCodes(msg)) {
    msg = stripColors(msg, FALSE);
    // Shown bytes and their styles; the stamp and the line end stay plain.
    const FXint n = msg.length();
    FXString shown, styles;
    shown.length(stamp.length() + n + 1);
    styles.length(stamp.length() + n + 1);
    FXint len = 0;
    for (FXint i = 0; i < stamp.length(); i++) {
      shown[len] = stamp[i];
      styles[len++] = 0;
    }
    FXbool bold = FALSE, under = FALSE;
    for (FXint i = 0; i < n; i++) {
      FXchar c = msg[i];
      if (c == '\002') {
        bold = !bold;
      } else if (c == '\037') {
        under = !under;
      } else {
        shown[len] = c;
        styles[len++] = bold && under ? BOLDUNDERLINE_STYLE
                        : bold        ? BOLD_STYLE
                        : under       ? UNDERLINE_STYLE
                                      : 0;
      }
    }
    shown[len] = '\n';
    styles[len++] = 0;
    text->queueLine(shown.text(), styles.text(), len);
  } else {
    FXString line = stamp + msg + "\n";
    text->queueLine(line.text(), NULL, line.length());
  }
  makeLastRowVisible(FALSE);
  if (logging && type != SERVER) logLine(stripColors(msg, TRUE));
}

void IrcTabItem::appendIrcStyledText(FXString msg, FXint style) {
  const FXString& stamp = chatStamp();
  FXString body = stripColors(msg, TRUE);
  FXString line = stamp + body + "\n";
  text->queueLine(line.text(), line.length(), stamp.length(), style);
  makeLastRowVisible(FALSE);
  logLine(body);
}

// The scroll itself waits for the burst to end, so a burst scrolls once.
// While one is pending the view counts as being at the end already, as it
// would be after scrolling for the previous line. The visible part is the
// scroll bar's page: its height is 1 while it is hidden (all text fits),
// which would stop the view from ever following once the text outgrows
// the window in one burst.
void IrcTabItem::makeLastRowVisible(FXbool force) {
  if (!force && isCurrent() && !text->isScrollPending()) {
    FXScrollBar* sb = text->verticalScrollBar();
    if ((FXlong)(sb->getPosition() + sb->getPage() + sb->getLine()) * 100 <=
        (FXlong)sb->getRange() * 95)
      return;
  }
  text->scrollToEnd(force);
}

void IrcTabItem::openLogFile() {
  const FXString dirName = logNameComponent(getServerName());
  const FXString fileName = logNameComponent(name);
  const FXString file = joinPath(joinPath(logPath, dirName), fileName);
  if (logstream && FXStat::exists(file)) return;
  if (!logging || type == SERVER) return;
  closeLogFile();
  if (file == logFailed) return;  // said once already
  // Never a path outside an existing log directory.
  FXString reason;
  if (logPath.empty() || !FXStat::isDirectory(logPath))
    reason = strerror(ENOENT);
  else
    logstream = openChatLog(logPath, dirName, fileName, &reason);
  if (logstream) return;
  // Set first: the message itself goes through the log as well.
  logFailed = file;
  appendIrcStyledText(
      FXStringFormat(_("Unable to open log file %s: %s"), file.text(), reason.text()), ERROR_STYLE);
}

void IrcTabItem::closeLogFile() {
  if (logstream) {
    fclose(logstream);
    logstream = NULL;
  }
}

void IrcTabItem::logLine(const FXString& line) {
  if (!logging || type == SERVER) return;
  openLogFile();
  if (!logstream) return;
  FXString out = logStamp() + ircStripControls(line) + "\n";
  fwrite(out.text(), 1, out.length(), logstream);
  fflush(logstream);
}
