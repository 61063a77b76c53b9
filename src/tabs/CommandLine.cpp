#include "tabs/CommandLine.h"

#include <cstring>

#include "tabs/ChatWords.h"

FXDEFMAP(CommandLine) CommandLineMap[] = {
    FXMAPFUNC(SEL_COMMAND, FXTextField::ID_INSERT_STRING, CommandLine::onCmdInsertString),
};

FXIMPLEMENT(CommandLine, FXTextField, CommandLineMap, ARRAYNUMBER(CommandLineMap))

CommandLine::CommandLine(FXComposite* p, FXint ncols, FXObject* tgt, FXSelector sel,
                         FXSelector pasteSel, FXuint opts, FXint x, FXint y, FXint w, FXint h,
                         FXint pl, FXint pr, FXint pt, FXint pb)
    : FXTextField(p, ncols, tgt, sel, opts, x, y, w, h, pl, pr, pt, pb), pasteMessage(pasteSel) {}

long CommandLine::onCmdInsertString(FXObject* sender, FXSelector sel, void* ptr) {
  const FXchar* inserted = static_cast<const FXchar*>(ptr);
  if (!inserted || !isEditable()) return FXTextField::onCmdInsertString(sender, sel, ptr);
  const FXint n = (FXint)strlen(inserted);
  const FXint from = FXMIN(anchor, cursor), to = FXMAX(anchor, cursor);
  if (contents.length() - (to - from) + n <= MAX_TEXT || !target)
    return FXTextField::onCmdInsertString(sender, sel, ptr);
  FXString text = contents.left(from);
  text.append(inserted, n);
  text.append(contents.text() + to, contents.length() - to);
  setText(FXString::null);
  // The target may delete this field (a pasted /quit): nothing after this.
  target->tryHandle(this, FXSEL(SEL_COMMAND, pasteMessage), &text);
  return 1;
}

std::vector<FXString> pastedLines(const FXString& text, FXint maxBytes) {
  std::vector<FXString> out;
  for (const FXString& line : chatwords::splitLines(text)) {
    FXint start = 0;
    do {
      FXint end = FXMIN(line.length(), start + maxBytes);
      // Not inside a character: back to the start of the one cut.
      if (end < line.length()) {
        while (end > start && ((FXuchar)line[end] & 0xC0) == 0x80) end--;
        if (end == start) end = FXMIN(line.length(), start + maxBytes);
      }
      out.push_back(line.mid(start, end - start));
      start = end;
    } while (start < line.length() && line[0] != '/');
  }
  return out;
}
