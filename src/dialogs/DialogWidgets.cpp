#include "dialogs/DialogWidgets.h"

#include <fxkeys.h>

#include "platform/Gettext.h"

ListGroup makeListGroup(FXComposite* page, const FXString& title) {
  FXGroupBox* group = new FXGroupBox(page, title, FRAME_GROOVE | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  ListGroup parts;
  parts.buttons =
      new FXVerticalFrame(group, LAYOUT_SIDE_RIGHT | LAYOUT_FILL_Y | PACK_UNIFORM_WIDTH);
  parts.list = new FXVerticalFrame(
      group, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  return parts;
}

FXButton* makeGroupButton(FXComposite* buttons, const FXString& label, FXObject* target,
                          FXSelector id) {
  return new FXButton(buttons, label, NULL, target, id, FRAME_RAISED | FRAME_THICK | LAYOUT_FILL_X);
}

void makeColorRow(FXComposite* matrix, FXDataTarget* target, const FXString& label) {
  // The matrix places children in creation order, so the well lands in the first column and the
  // label in the second.
  new FXColorWell(matrix, FXRGB(0, 0, 0), target, FXDataTarget::ID_VALUE,
                  COLORWELL_OPAQUEONLY | FRAME_SUNKEN | FRAME_THICK | LAYOUT_LEFT |
                      LAYOUT_CENTER_Y | LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT,
                  0, 0, 40, 24);
  new FXLabel(matrix, label, NULL, JUSTIFY_LEFT | LAYOUT_CENTER_Y);
}

void makeAcceptCancelRow(FXComposite* parent, FXuint rowOpts, FXDialogBox* dialog,
                         const FXString& okLabel) {
  FXHorizontalFrame* buttons = new FXHorizontalFrame(parent, rowOpts, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  new FXButton(buttons, okLabel, NULL, dialog, FXDialogBox::ID_ACCEPT,
               BUTTON_INITIAL | BUTTON_DEFAULT | FRAME_RAISED | FRAME_THICK | LAYOUT_CENTER_X |
                   LAYOUT_CENTER_Y,
               0, 0, 0, 0, 32, 32, 5, 5);
  new FXButton(buttons, _("Cancel"), NULL, dialog, FXDialogBox::ID_CANCEL,
               BUTTON_DEFAULT | FRAME_RAISED | FRAME_THICK | LAYOUT_CENTER_X | LAYOUT_CENTER_Y, 0,
               0, 0, 0, 32, 32, 5, 5);
}

void setEnabled(FXWindow* window, FXbool enabled) {
  if (enabled)
    window->enable();
  else
    window->disable();
}

long dialogKeyPress(FXDialogBox* dialog, FXSelector cancelId, FXObject* sender, FXSelector sel,
                    void* ptr) {
  if (dialog->FXShell::onKeyPress(sender, sel, ptr)) return 1;
  FXEvent* event = static_cast<FXEvent*>(ptr);
  if (event && event->code == KEY_Escape) {
    dialog->handle(dialog, FXSEL(SEL_COMMAND, cancelId), NULL);
    return 1;
  }
  return 0;
}

FXint selectedRow(const FXList* list) {
  for (FXint i = 0; i < list->getNumItems(); i++) {
    if (list->isItemSelected(i)) return i;
  }
  return -1;
}

FXint rowOf(const FXList* list, const FXString& text) {
  for (FXint i = 0; i < list->getNumItems(); i++) {
    if (list->getItemText(i) == text) return i;
  }
  return -1;
}

FXString joinedRows(const FXList* list) {
  FXString joined;
  for (FXint i = 0; i < list->getNumItems(); i++) {
    joined.append(list->getItemText(i));
    joined.append(';');
  }
  return joined;
}
