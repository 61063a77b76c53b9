#include "tabs/ChatText.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// Queued bytes beyond which a burst goes into the widget at once.
const FXint MAX_PENDING = 256 * 1024;
// How long queued lines may wait for more lines to join them (ms).
const FXuint FLUSH_DELAY = 25;
FXint lineFeeds(const FXchar* p, FXint n) {
  FXint count = 0;
  const FXchar* end = p + n;
  while ((p = (const FXchar*)memchr(p, '\n', end - p)) != NULL) {
    count++;
    p++;
  }
  return count;
}

// One timer for all the chat texts with queued lines, which flush in the
// order they queued: the toolkit keeps its timers in a list it walks for
// each one added, and a burst that opens many tabs would arm one per tab.
class FlushTimer : public FXObject {
  FXDECLARE(FlushTimer)
public:
  enum { ID_FIRE = 1 };
  long onFire(FXObject*, FXSelector, void*);
  static void add(ChatText* text);
  static void remove(ChatText* text);

private:
  static FlushTimer timer;
  static FXApp* app;  // where the timer runs, NULL while it does not
  static std::vector<ChatText*> waiting;
  static std::vector<ChatText*>* firing;  // the texts of the running flush
};

FXDEFMAP(FlushTimer) FlushTimerMap[] = {
    FXMAPFUNC(SEL_TIMEOUT, FlushTimer::ID_FIRE, FlushTimer::onFire),
};

FXIMPLEMENT(FlushTimer, FXObject, FlushTimerMap, ARRAYNUMBER(FlushTimerMap))

FlushTimer FlushTimer::timer;
FXApp* FlushTimer::app = NULL;
std::vector<ChatText*> FlushTimer::waiting;
std::vector<ChatText*>* FlushTimer::firing = NULL;

void FlushTimer::add(ChatText* text) {
  waiting.push_back(text);
  if (!app) {
    app = text->getApp();
    app->addTimeout(&timer, ID_FIRE, FLUSH_DELAY);
  }
}

void FlushTimer::remove(ChatText* text) {
  waiting.erase(std::remove(waiting.begin(), waiting.end(), text), waiting.end());
  if (firing) std::replace(firing->begin(), firing->end(), text, (ChatText*)NULL);
  if (waiting.empty() && app) {
    app->removeTimeout(&timer, ID_FIRE);
    app = NULL;
  }
}

long FlushTimer::onFire(FXObject*, FXSelector, void*) {
  app = NULL;
  std::vector<ChatText*> batch;
  batch.swap(waiting);
  firing = &batch;
  for (ChatText* text : batch) {
    if (text) text->handle(this, FXSEL(SEL_TIMEOUT, ChatText::ID_FLUSH), NULL);
  }
  firing = NULL;
  return 1;
}

}  // namespace

FXDEFMAP(ChatText) ChatTextMap[] = {
    FXMAPFUNC(SEL_TIMEOUT, ChatText::ID_FLUSH, ChatText::onFlush),
};

FXIMPLEMENT(ChatText, FXText, ChatTextMap, ARRAYNUMBER(ChatTextMap))

FXint ChatText::waiting = 0;

ChatText::ChatText() {}

ChatText::ChatText(FXComposite* p, FXObject* tgt, FXSelector sel, FXuint opts, FXint x, FXint y,
                   FXint w, FXint h, FXint pl, FXint pr, FXint pt, FXint pb)
    : FXText(p, tgt, sel, opts, x, y, w, h, pl, pr, pt, pb) {}

ChatText::~ChatText() {
  if (timerArmed) {
    FlushTimer::remove(this);
    waiting--;
  }
}

void ChatText::armTimer() {
  if (!timerArmed) {
    timerArmed = TRUE;
    waiting++;
    FlushTimer::add(this);
  }
}

// The length of pendingBytes is the capacity and pendingLength the part in use. Both buffers grow
// together, at least doubling, so many small lines cost few copies: with 90 of 100 bytes used, a
// line of 30 makes the capacity 200, not 120.
void ChatText::queueLine(const FXchar* bytes, const FXchar* styles, FXint n) {
  if (n <= 0) return;
  if (pendingBytes.length() < pendingLength + n) {
    FXint cap = FXMAX(pendingLength + n, 2 * pendingBytes.length());
    pendingBytes.length(cap);
    pendingStyles.length(cap);
  }
  memcpy(&pendingBytes[pendingLength], bytes, n);
  if (styles) {
    memcpy(&pendingStyles[pendingLength], styles, n);
    for (FXint i = 0; i < n && !pendingStyled; i++)
      if (styles[i]) pendingStyled = TRUE;
  } else {
    // Needed even for plain lines, because the buffer keeps style bytes from earlier bursts.
    memset(&pendingStyles[pendingLength], 0, n);
  }
  pendingLength += n;
  // A flush from here leaves a running timer armed; when it fires, it takes whatever was queued
  // since.
  if (pendingLength >= MAX_PENDING)
    doFlush();
  else
    armTimer();
}

void ChatText::queueLine(const FXchar* bytes, FXint n, FXint plain, FXint style) {
  if (n <= 0) return;
  if (style == 0 || plain >= n) {
    queueLine(bytes, NULL, n);
    return;
  }
  // Builds one style byte per text byte: n = 10 and plain = 3 give three zeros, then seven times
  // style. plain must not be negative.
  FXString st;
  st.length(n);
  memset(&st[0], 0, plain);
  memset(&st[plain], style, n - plain);
  queueLine(bytes, st.text(), n);
}

void ChatText::doFlush() {
  // FXText's own operations call the overridden ones below: no second flush.
  flushing = TRUE;
  if (pendingLength > 0) {
    FXint pos = FXText::getLength();
    FXint n = pendingLength;
    FXbool styled = pendingStyled;
    pendingLength = 0;
    pendingStyled = FALSE;
    FXText::appendText(pendingBytes.text(), n, FALSE);
    if (styled) FXText::changeStyle(pos, pendingStyles.text(), n);
    lineCount += lineFeeds(pendingBytes.text(), n);
    trimTop();
  }
  if (scrollPending) {
    FXbool force = scrollForced;
    scrollPending = FALSE;
    scrollForced = FALSE;
    // The user moved the view since the lines came: leave it where it is.
    if (force || getYPosition() == viewAtRequest) {
      // Lay out first: the view is clamped to the content size of the
      // last layout, which does not know the new lines yet.
      if (id()) layout();
      makePositionVisible(FXText::rowStart(FXText::getLength()));
    }
  }
  flushing = FALSE;
}

void ChatText::trimTop() {
  const FXint length = FXText::getLength();
  if (lineCount <= MAX_LINES && length <= MAX_BYTES) return;
  FXint cut = 0;
  if (lineCount > MAX_LINES) cut = FXText::nextLine(0, lineCount - KEEP_LINES);
  if (length > MAX_BYTES) {
    // Whole lines, up to the one that holds the first byte kept.
    FXint keepFrom = length - KEEP_BYTES;
    FXint start = FXText::lineStart(keepFrom);
    if (start < keepFrom) start = FXText::nextLine(start, 1);
    cut = FXMAX(cut, start);
  }
  if (cut <= 0) return;
  lineCount -= FXText::countLines(0, cut);
  // FXText's own operations call the overridden ones: no second count.
  FXbool was = flushing;
  flushing = TRUE;
  FXText::removeText(0, cut, FALSE);
  flushing = was;
}

void ChatText::recountLines() {
  if (flushing) return;  // within an append or trim that counts for itself
  const FXint length = FXText::getLength();
  lineCount = length > 0 ? FXText::countLines(0, length) : 0;
}

// Const because the readers are, yet it can change the text, the layout and the view. It leaves
// the timer alone.
void ChatText::flushPending() const {
  ChatText* self = const_cast<ChatText*>(this);
  if (!self->flushing && self->hasPending()) self->doFlush();
}

void ChatText::scrollToEnd(FXbool force) {
  // One forced request makes the whole burst forced; later unforced ones do not take that back.
  if (force) scrollForced = TRUE;
  if (!scrollPending) {
    scrollPending = TRUE;
    // Only the first request of a burst records the view, so a move by the user between two
    // requests is still noticed.
    viewAtRequest = getYPosition();
  }
  armTimer();
}

long ChatText::onFlush(FXObject*, FXSelector, void*) {
  // The timeout fires once, so the flag is cleared first and the next line can arm a new one.
  timerArmed = FALSE;
  waiting--;
  doFlush();
  return 1;
}

// Adds the queue instead of flushing it: 1000 bytes in the widget and 40 queued give 1040, the
// length after a flush.
FXint ChatText::getLength() const {
  return FXText::getLength() + pendingLength;
}

// Rows depend on wrapping, which is known only for text inside the widget, so this has to flush.
FXint ChatText::getNumRows() const {
  flushPending();
  return FXText::getNumRows();
}

FXString ChatText::getText() const {
  flushPending();
  return FXText::getText();
}

void ChatText::getText(FXString& t) const {
  flushPending();
  FXText::getText(t);
}

FXint ChatText::getStyle(FXint pos) const {
  flushPending();
  return FXText::getStyle(pos);
}

void ChatText::extractText(FXString& t, FXint pos, FXint n) const {
  flushPending();
  FXText::extractText(t, pos, n);
}

void ChatText::extractText(FXchar* t, FXint pos, FXint n) const {
  flushPending();
  FXText::extractText(t, pos, n);
}

void ChatText::extractStyle(FXString& s, FXint pos, FXint n) const {
  flushPending();
  FXText::extractStyle(s, pos, n);
}

void ChatText::extractStyle(FXchar* s, FXint pos, FXint n) const {
  flushPending();
  FXText::extractStyle(s, pos, n);
}

FXint ChatText::lineStart(FXint pos) const {
  flushPending();
  return FXText::lineStart(pos);
}

FXint ChatText::lineEnd(FXint pos) const {
  flushPending();
  return FXText::lineEnd(pos);
}

FXint ChatText::rowStart(FXint pos) const {
  flushPending();
  return FXText::rowStart(pos);
}

FXint ChatText::rowEnd(FXint pos) const {
  flushPending();
  return FXText::rowEnd(pos);
}

FXint ChatText::countLines(FXint start, FXint end) const {
  flushPending();
  return FXText::countLines(start, end);
}

void ChatText::replaceText(FXint pos, FXint m, const FXchar* t, FXint n, FXbool notify) {
  flushPending();
  FXText::replaceText(pos, m, t, n, notify);
  recountLines();
}

void ChatText::replaceText(FXint pos, FXint m, const FXString& t, FXbool notify) {
  flushPending();
  FXText::replaceText(pos, m, t, notify);
  recountLines();
}

void ChatText::appendText(const FXchar* t, FXint n, FXbool notify) {
  flushPending();
  // FXText's appends call one another: the text is counted here, once.
  const FXbool nested = flushing;
  flushing = TRUE;
  FXText::appendText(t, n, notify);
  flushing = nested;
  if (nested) return;
  lineCount += lineFeeds(t, n);
  trimTop();
}

void ChatText::appendText(const FXString& t, FXbool notify) {
  flushPending();
  // FXText's appends call one another: the text is counted here, once.
  const FXbool nested = flushing;
  flushing = TRUE;
  FXText::appendText(t, notify);
  flushing = nested;
  if (nested) return;
  lineCount += lineFeeds(t.text(), t.length());
  trimTop();
}

void ChatText::appendStyledText(const FXchar* t, FXint n, FXint style, FXbool notify) {
  flushPending();
  // FXText's appends call one another: the text is counted here, once.
  const FXbool nested = flushing;
  flushing = TRUE;
  FXText::appendStyledText(t, n, style, notify);
  flushing = nested;
  if (nested) return;
  lineCount += lineFeeds(t, n);
  trimTop();
}

void ChatText::appendStyledText(const FXString& t, FXint style, FXbool notify) {
  flushPending();
  // FXText's appends call one another: the text is counted here, once.
  const FXbool nested = flushing;
  flushing = TRUE;
  FXText::appendStyledText(t, style, notify);
  flushing = nested;
  if (nested) return;
  lineCount += lineFeeds(t.text(), t.length());
  trimTop();
}

void ChatText::insertText(FXint pos, const FXchar* t, FXint n, FXbool notify) {
  flushPending();
  FXText::insertText(pos, t, n, notify);
  recountLines();
}

void ChatText::insertText(FXint pos, const FXString& t, FXbool notify) {
  flushPending();
  FXText::insertText(pos, t, notify);
  recountLines();
}

void ChatText::removeText(FXint pos, FXint n, FXbool notify) {
  flushPending();
  FXText::removeText(pos, n, notify);
  recountLines();
}

void ChatText::setText(const FXchar* t, FXint n, FXbool notify) {
  pendingLength = 0;
  pendingStyled = FALSE;
  FXText::setText(t, n, notify);
  recountLines();
}

void ChatText::setText(const FXString& t, FXbool notify) {
  pendingLength = 0;
  pendingStyled = FALSE;
  FXText::setText(t, notify);
  recountLines();
}

void ChatText::changeStyle(FXint pos, FXint n, FXint style) {
  flushPending();
  FXText::changeStyle(pos, n, style);
}

void ChatText::changeStyle(FXint pos, const FXchar* style, FXint n) {
  flushPending();
  FXText::changeStyle(pos, style, n);
}

void ChatText::changeStyle(FXint pos, const FXString& style) {
  flushPending();
  FXText::changeStyle(pos, style);
}
