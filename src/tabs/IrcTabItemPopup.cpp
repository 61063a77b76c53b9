// User pop-up menu and operator actions. Not built yet: the handlers do nothing.
#include "tabs/IrcTabItem.h"

long IrcTabItem::onRightMouse(FXObject*, FXSelector, void*) {
  return 1;
}

long IrcTabItem::onNewQuery(FXObject*, FXSelector, void*) {
  return 1;
}

long IrcTabItem::onWhois(FXObject*, FXSelector, void*) {
  return 1;
}

long IrcTabItem::onOp(FXObject*, FXSelector, void*) {
  return 1;
}

long IrcTabItem::onDeop(FXObject*, FXSelector, void*) {
  return 1;
}

long IrcTabItem::onVoice(FXObject*, FXSelector, void*) {
  return 1;
}

long IrcTabItem::onDevoice(FXObject*, FXSelector, void*) {
  return 1;
}

long IrcTabItem::onKick(FXObject*, FXSelector, void*) {
  return 1;
}

long IrcTabItem::onBan(FXObject*, FXSelector, void*) {
  return 1;
}

long IrcTabItem::onKickban(FXObject*, FXSelector, void*) {
  return 1;
}

// Enter in the topic line: set the topic where we may, else restore it.
long IrcTabItem::onTopic(FXObject*, FXSelector, void*) {
  if (editableTopic || iamOp) {
    server->sendTopic(getText(), topicline->getText());
  } else {
    topicline->setText(topic);
  }
  return 1;
}

void IrcTabItem::showBanMessages(const FXString&, const FXbool&, const FXString&) {}
