#ifndef VOMEL_CHATTEXT_H
#define VOMEL_CHATTEXT_H

#include <fx.h>

// The chat text of a tab: an FXText that takes lines in bursts. Lines
// queued with queueLine reach the widget together a few milliseconds later
// (one append instead of one per line, which is costly with word wrap), or
// at once when anything reads or changes the text through this class.
// scrollToEnd likewise scrolls once per burst. Code that reads the text
// through a plain FXText pointer must call flushPending first.
class ChatText : public FXText {
  FXDECLARE(ChatText)
public:
  enum { ID_FLUSH = FXText::ID_LAST, ID_LAST };

  ChatText(FXComposite* p, FXObject* tgt, FXSelector sel, FXuint opts, FXint x, FXint y, FXint w,
           FXint h, FXint pl, FXint pr, FXint pt, FXint pb);
  ~ChatText();

  // Queues `n` bytes with one style byte each (style NULL: all plain).
  void queueLine(const FXchar* bytes, const FXchar* styles, FXint n);
  // Queues `n` bytes, the first `plain` of them plain and the rest in `style`.
  void queueLine(const FXchar* bytes, FXint n, FXint plain, FXint style);
  // Puts the queued lines into the widget and does a pending scroll now.
  void flushPending() const;
  // TRUE while lines or a scroll wait for the next flush.
  FXbool hasPending() const { return pendingLength > 0 || scrollPending; }
  FXbool isScrollPending() const { return scrollPending; }
  // Scrolls to the row holding the end of the text at the next flush;
  // unless `force`, not when the user moves the view before that.
  void scrollToEnd(FXbool force);

  long onFlush(FXObject*, FXSelector, void*);

  // The most a chat text keeps: past either limit the oldest lines go, down
  // to KEEP_LINES or KEEP_BYTES, so that removing is rare. The toolkit works
  // out the rows of what it removes, as slowly as for what it adds: steps of
  // about a megabyte keep each removal short. Logs keep every line.
  static constexpr FXint MAX_LINES = 200000;
  static constexpr FXint MAX_BYTES = 32 * 1024 * 1024;
  static constexpr FXint KEEP_LINES = MAX_LINES - 20000;
  static constexpr FXint KEEP_BYTES = MAX_BYTES - 1024 * 1024;

  // Chat texts whose flush timer is running, in the whole program.
  static FXint waitingTexts() { return waiting; }

  // Readers that see the queued lines too.
  FXint getLength() const;
  FXint getNumRows() const;
  FXString getText() const;
  void getText(FXString& text) const;
  FXint getStyle(FXint pos) const;
  void extractText(FXString& text, FXint pos, FXint n) const;
  void extractText(FXchar* text, FXint pos, FXint n) const;
  void extractStyle(FXString& style, FXint pos, FXint n) const;
  void extractStyle(FXchar* style, FXint pos, FXint n) const;
  FXint lineStart(FXint pos) const;
  FXint lineEnd(FXint pos) const;
  FXint rowStart(FXint pos) const;
  FXint rowEnd(FXint pos) const;
  FXint countLines(FXint start, FXint end) const;

  // Changes go in after the queued lines.
  virtual void replaceText(FXint pos, FXint m, const FXchar* text, FXint n, FXbool notify = FALSE);
  virtual void replaceText(FXint pos, FXint m, const FXString& text, FXbool notify = FALSE);
  virtual void appendText(const FXchar* text, FXint n, FXbool notify = FALSE);
  virtual void appendText(const FXString& text, FXbool notify = FALSE);
  virtual void appendStyledText(const FXchar* text, FXint n, FXint style = 0,
                                FXbool notify = FALSE);
  virtual void appendStyledText(const FXString& text, FXint style = 0, FXbool notify = FALSE);
  virtual void insertText(FXint pos, const FXchar* text, FXint n, FXbool notify = FALSE);
  virtual void insertText(FXint pos, const FXString& text, FXbool notify = FALSE);
  virtual void removeText(FXint pos, FXint n, FXbool notify = FALSE);
  virtual void setText(const FXchar* text, FXint n, FXbool notify = FALSE);
  virtual void setText(const FXString& text, FXbool notify = FALSE);
  virtual void changeStyle(FXint pos, FXint n, FXint style);
  virtual void changeStyle(FXint pos, const FXchar* style, FXint n);
  virtual void changeStyle(FXint pos, const FXString& style);

protected:
  ChatText();

private:
  void doFlush();
  void armTimer();
  void trimTop();       // drops the oldest lines while over the limits
  void recountLines();  // after a change other than an append

  FXString pendingBytes;
  FXString pendingStyles;
  FXint pendingLength = 0;
  FXbool pendingStyled = FALSE;
  FXbool timerArmed = FALSE;
  FXbool scrollPending = FALSE;
  FXbool scrollForced = FALSE;
  FXbool flushing = FALSE;
  FXint viewAtRequest = 0;  // vertical view position when the scroll was asked for
  FXint lineCount = 0;  // line feeds in the widget's text

  static FXint waiting;

  ChatText(const ChatText&);
  ChatText& operator=(const ChatText&);
};

#endif
