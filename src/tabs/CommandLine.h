#ifndef VOMEL_COMMANDLINE_H
#define VOMEL_COMMANDLINE_H

#include <fx.h>

#include <vector>

// A tab's command line: a text field that never holds more than MAX_TEXT
// bytes. The toolkit's field draws its whole text in one request to the X
// server, which a paste of megabytes makes too large (and slow long before
// that). An insertion (mostly a paste) that would make the text longer is
// not put into the field: the field's text with the insertion in place is
// handed to the target at once, as (SEL_COMMAND, pasteMessage) with an
// FXString*, and the field is emptied.
class CommandLine : public FXTextField {
  FXDECLARE(CommandLine)
public:
  static const FXint MAX_TEXT = 4096;

  CommandLine(FXComposite* p, FXint ncols, FXObject* tgt, FXSelector sel, FXSelector pasteSel,
              FXuint opts, FXint x, FXint y, FXint w, FXint h, FXint pl, FXint pr, FXint pt,
              FXint pb);

  long onCmdInsertString(FXObject*, FXSelector, void*);

protected:
  CommandLine() : pasteMessage(0) {}

private:
  FXSelector pasteMessage;
};

// The lines of a pasted text as they are entered: split at line breaks;
// a line of plain text longer than maxBytes goes in pieces of at most
// maxBytes (cut between characters), a longer slash command is cut there.
std::vector<FXString> pastedLines(const FXString& text, FXint maxBytes);

#endif
