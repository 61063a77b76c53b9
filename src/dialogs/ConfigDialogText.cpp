// IRC text page: colours, IRC font and preview.
#include "dialogs/ConfigDialog.h"
#include "dialogs/ConfigLists.h"
#include "dialogs/DialogWidgets.h"

#include "platform/Gettext.h"

void ConfigDialog::buildTextPage(FXComposite* page) {
  FXHorizontalFrame* row = new FXHorizontalFrame(page, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  FXVerticalFrame* left = new FXVerticalFrame(row, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  FXMatrix* matrix =
      new FXMatrix(left, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X, 0, 0, 0, 0, DEFAULT_SPACING,
                   DEFAULT_SPACING, DEFAULT_SPACING, DEFAULT_SPACING, 1, 1);
  // Rows in display order, with the index of their colour in ircColorTargets.
  struct Row {
    const char* label;
    int target;
  };
  const Row rows[7] = {{_("Text backround color"), 1},        {_("Text color"), 0},
                       {_("User events text color"), 2},      {_("Actions message text color"), 3},
                       {_("Notice text color"), 4},           {_("Error text color"), 5},
                       {_("Highlight message text color"), 6}};
  for (int i = 0; i < 7; i++) makeColorRow(matrix, &ircColorTargets[rows[i].target], rows[i].label);
  new FXLabel(matrix, _("Font"), NULL, JUSTIFY_LEFT | LAYOUT_CENTER_Y);
  ircfontButton = new FXButton(matrix, " ", NULL, this, ID_IRCFONT,
                               FRAME_RAISED | LAYOUT_CENTER_Y | LAYOUT_FILL_X | LAYOUT_FILL_COLUMN);

  new FXCheckButton(left, _("Use same font for commandline"), &dataTargets[10],
                    FXDataTarget::ID_VALUE, CHECKBUTTON_NORMAL | LAYOUT_LEFT);
  new FXCheckButton(left, _("Use same font for user list"), &dataTargets[11],
                    FXDataTarget::ID_VALUE, CHECKBUTTON_NORMAL | LAYOUT_LEFT);

  FXVerticalFrame* textframe = new FXVerticalFrame(
      row, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  ircText = new FXText(textframe, NULL, 0, TEXT_READONLY | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0,
                       0, 3, 3, 2, 2);
  ircText->setScrollStyle(HSCROLLING_OFF);
}

void ConfigDialog::setupIrcPreview() {
  FXApp* app = getApp();
  for (int i = 0; i < 5; i++) {
    ircStyles[i].selectForeColor = app->getSelforeColor();
    ircStyles[i].selectBackColor = app->getSelbackColor();
    ircStyles[i].hiliteForeColor = app->getHiliteColor();
    ircStyles[i].hiliteBackColor = FXRGB(255, 128, 128);
    ircStyles[i].activeBackColor = colors.back;
    ircStyles[i].style = 0;
  }
  colorIrcPreview();

  ircText->setStyled(TRUE);
  ircText->setHiliteStyles(ircStyles);

  ircText->appendText("[00:00:00] ");
  ircText->appendStyledText(FXString("qim has joined to #vomel\n"), 1);
  ircText->appendText("[00:00:00] <qim> Welcome in vomel\n");
  ircText->appendText("[00:00:00] ");
  ircText->appendStyledText(FXString("<zo> qim, vomel is nice\n"), 5);
  ircText->appendText("[00:00:00] ");
  ircText->appendStyledText(FXString("qim is online\n"), 2);
  ircText->appendText("[00:00:00] ");
  ircText->appendStyledText(FXString("server's NOTICE: nice notice\n"), 3);
  ircText->appendText("[00:00:00] ");
  ircText->appendStyledText(FXString("No error\n"), 4);
}

// The preview's text and background colours and its five styles' colours.
void ConfigDialog::colorIrcPreview() {
  ircText->setTextColor(colors.text);
  ircText->setBackColor(colors.back);
  const FXColor fore[5] = {colors.user, colors.action, colors.notice, colors.error, colors.hilight};
  for (int i = 0; i < 5; i++) {
    ircStyles[i].normalForeColor = fore[i];
    ircStyles[i].normalBackColor = colors.back;
  }
}

long ConfigDialog::onColor(FXObject*, FXSelector, void*) {
  if (!ircText) return 1;
  colorIrcPreview();
  ircText->update();
  return 1;
}

long ConfigDialog::onIrcFont(FXObject*, FXSelector, void*) {
  FXFont* font = chooseFont(ircFont);
  if (!font) return 1;
  // A null from chooseFont leaves the current font alone; otherwise this dialog gives up the old
  // object and deletes it itself.
  FXFont* old = ircFont;
  ircFont = font;
  // The preview gets the new font before the old one goes.
  updateIrcFont();
  delete old;
  return 1;
}

// Does nothing until both font and button exist, while the preview may be missing. A size of 100
// with normal weight and slant gives the face name followed by ", 10".
void ConfigDialog::updateIrcFont() {
  if (!ircFont || !ircfontButton) return;
  ircfontButton->setText(fontCaption(ircFont->getActualName(), ircFont->getSize(),
                                     ircFont->getWeight(), ircFont->getSlant()));
  if (ircText) ircText->setFont(ircFont);
}

FXString ConfigDialog::weightToString(FXuint weight) {
  return fontWeightWord(weight);
}

FXString ConfigDialog::slantToString(FXuint slant) {
  return fontSlantWord(slant);
}
