#ifndef VOMEL_DIALOGWIDGETS_H
#define VOMEL_DIALOGWIDGETS_H

// Widget groups that several dialogs and settings pages build alike.

#include <fx.h>

// A grooved group box with a column of equally wide buttons at its right
// and, left of it, a sunken frame for a list.
struct ListGroup {
  FXVerticalFrame* buttons;
  FXVerticalFrame* list;
};
ListGroup makeListGroup(FXComposite* page, const FXString& title);

// A button of such a column.
FXButton* makeGroupButton(FXComposite* buttons, const FXString& label, FXObject* target,
                          FXSelector id);

// A colour well bound to target, then its label: one row of a two-column matrix.
void makeColorRow(FXComposite* matrix, FXDataTarget* target, const FXString& label);

// A row of its own with the accept button (okLabel, the initial default)
// and "Cancel" of a small modal dialog, centred.
void makeAcceptCancelRow(FXComposite* parent, FXuint rowOpts, FXDialogBox* dialog,
                         const FXString& okLabel);

// Key handling for a dialog whose identifiers 60 and 61 are commands of its
// own: the dialog box's handler would send them for Escape and Return. The
// shell's handler first, then Escape sends cancelId to the dialog.
long dialogKeyPress(FXDialogBox* dialog, FXSelector cancelId, FXObject* sender, FXSelector sel,
                    void* ptr);

// The first selected row of a list, or -1.
FXint selectedRow(const FXList* list);

// The first row of a list whose text is text, or -1.
FXint rowOf(const FXList* list, const FXString& text);

// The rows of a list as a settings list: each row followed by ";".
FXString joinedRows(const FXList* list);

// Enables or disables a widget.
void setEnabled(FXWindow* window, FXbool enabled);

#endif
