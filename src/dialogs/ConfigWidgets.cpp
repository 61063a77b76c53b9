/*
 * Builds the recurring pieces of a settings page under a parent the caller passes in: a group box
 * split into buttons and list, a button for it, and a colour row.
 */
#include "dialogs/ConfigWidgets.h"

ListGroup makeListGroup(FXComposite* page, const FXString& title) {
  FXGroupBox* group = new FXGroupBox(page, title, FRAME_GROOVE | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  ListGroup parts;
  // Packed first, the button column takes its strip at the right and the list frame fills what is
  // left.
  parts.buttons =
      new FXVerticalFrame(group, LAYOUT_SIDE_RIGHT | LAYOUT_FILL_Y | PACK_UNIFORM_WIDTH);
  parts.list =
      new FXVerticalFrame(group, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                          0, 0, 0, 0, 0, 0, 0, 0);
  return parts;
}

FXButton* makeGroupButton(FXComposite* buttons, const FXString& label, FXObject* target,
                          FXSelector id) {
  return new FXButton(buttons, label, NULL, target, id, FRAME_RAISED | FRAME_THICK | LAYOUT_FILL_X);
}

void makeColorRow(FXComposite* matrix, FXDataTarget* target, const FXString& label) {
  // The black is only a start value; the well takes its colour from the data target when it
  // updates.
  new FXColorWell(matrix, FXRGB(0, 0, 0), target, FXDataTarget::ID_VALUE,
                  COLORWELL_OPAQUEONLY | FRAME_SUNKEN | FRAME_THICK | LAYOUT_LEFT |
                      LAYOUT_CENTER_Y | LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT,
                  0, 0, 40, 24);
  new FXLabel(matrix, label, NULL, JUSTIFY_LEFT | LAYOUT_CENTER_Y);
}
