// Completion and history keys of the command line.
#include <fxkeys.h>

#include "tabs/IrcTabItem.h"
#include "tabs/Completion.h"
#include "irc/IrcSocket.h"

long IrcTabItem::onKeyPress(FXObject*, FXSelector, void* ptr) {
  if (!commandline || !commandline->hasFocus()) return 0;
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  FXString line;
  switch (event->code) {
    case KEY_Tab: {
      // Ctrl-Tab and Alt-Tab belong to the main window's accelerators.
      if (event->state & (CONTROLMASK | ALTMASK)) return 0;
      FXArray<FXString> nicks;
      if (users) {
        for (FXint i = 0; i < users->getNumItems(); i++) nicks.append(getNick(i));
      }
      line = completeLine(commandline->getText(), server->commands, nicks, nickCompletionChar);
      break;
    }
    case KEY_Up:
    case KEY_Down:
      line = historyStep(commandsHistory, currentPosition, event->code == KEY_Up,
                         commandline->getText());
      break;
    default:
      return 0;
  }
  if (line != commandline->getText()) {
    commandline->setText(line);
    commandline->setCursorPos(line.length());
  }
  return 1;
}
