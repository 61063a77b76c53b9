// Completion and history keys. Not built yet: every key goes to the text field.
#include "tabs/IrcTabItem.h"

long IrcTabItem::onKeyPress(FXObject*, FXSelector, void*) {
  return 0;
}
