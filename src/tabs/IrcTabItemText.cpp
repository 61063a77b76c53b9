// Text output, colour codes and chat logs.
#include "tabs/IrcTabItem.h"

#include "tabs/LogFile.h"
#include "tabs/Paths.h"
#include "tabs/StripColors.h"
#include "tabs/TabNames.h"

namespace {

// "[HH:MM:SS] " for now; formatted once per second.
const FXString& chatStamp() {
  static FXTime last = -1;
  static FXString stamp;
  FXTime now = FXSystem::now();
  if (now != last) {
    last = now;
    stamp = "[" + FXSystem::time("%H:%M:%S", now) + "] ";
  }
  return stamp;
}

// "[YYYY-mm-dd HH:MM:SS] " for now; formatted once per second.
const FXString& logStamp() {
  static FXTime last = -1;
  static FXString stamp;
  FXTime now = FXSystem::now();
  if (now != last) {
    last = now;
    stamp = "[" + FXSystem::time("%Y-%m-%d %H:%M:%S", now) + "] ";
  }
  return stamp;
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

void IrcTabItem::appendIrcText(FXString msg) {
  const FXString& stamp = chatStamp();
  const FXint start = text->getLength();
  if (hasStyleCodes(msg)) {
    msg = stripColors(msg, FALSE);
    // Shown bytes and their styles; the stamp and the line end stay plain.
    FXString shown;
    FXString styles;
    FXint n = msg.length();
    shown.length(stamp.length() + n + 1);
    styles.length(stamp.length() + n + 1);
    FXint len = 0;
    for (FXint i = 0; i < stamp.length(); i++) {
      shown[len] = stamp[i];
      styles[len++] = 0;
    }
    FXbool bold = FALSE, under = FALSE, styled = FALSE;
    for (FXint i = 0; i < n; i++) {
      FXchar c = msg[i];
      if (c == '\002') {
        bold = !bold;
      } else if (c == '\037') {
        under = !under;
      } else {
        FXchar st = 0;
        if (bold && under)
          st = BOLDUNDERLINE_STYLE;
        else if (bold)
          st = BOLD_STYLE;
        else if (under)
          st = UNDERLINE_STYLE;
        if (st) styled = TRUE;
        shown[len] = c;
        styles[len++] = st;
      }
    }
    shown[len] = '\n';
    styles[len++] = 0;
    text->appendText(shown.text(), len);
    if (styled) text->changeStyle(start, styles.text(), len);
  } else {
    FXString line = stamp + msg + "\n";
    text->appendText(line);
  }
  makeLastRowVisible(FALSE);
  logLine(stripColors(msg, TRUE));
}

void IrcTabItem::appendIrcStyledText(FXString msg, FXint style) {
  const FXString& stamp = chatStamp();
  const FXint start = text->getLength();
  FXString body = stripColors(msg, TRUE);
  FXString line = stamp + body + "\n";
  text->appendText(line);
  if (style) text->changeStyle(start + stamp.length(), body.length() + 1, style);
  makeLastRowVisible(FALSE);
  logLine(body);
}

void IrcTabItem::makeLastRowVisible(FXbool force) {
  if (!force && isCurrent()) {
    FXScrollBar* sb = text->verticalScrollBar();
    if ((FXlong)(sb->getPosition() + sb->getHeight() + sb->getLine()) * 100 <=
        (FXlong)sb->getRange() * 95)
      return;
  }
  text->makePositionVisible(text->rowStart(text->getLength()));
}

void IrcTabItem::openLogFile() {
  const FXString dirName = logNameComponent(getServerName());
  const FXString fileName = logNameComponent(getText());
  const FXString file = joinPath(joinPath(logPath, dirName), fileName);
  if (logstream && FXStat::exists(file)) return;
  if (!logging || type == SERVER) return;
  closeLogFile();
  // Never a path outside an existing log directory.
  if (logPath.empty() || !FXStat::isDirectory(logPath)) return;
  logstream = openChatLog(logPath, dirName, fileName);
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
