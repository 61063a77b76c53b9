// Toolkit look page: colour themes, look font and saving.
#include "dialogs/ConfigDialog.h"
#include "dialogs/ConfigLists.h"
#include "dialogs/DialogWidgets.h"

#include "platform/Gettext.h"

void ConfigDialog::buildLookPage(FXComposite* page) {
  FXHorizontalFrame* row = new FXHorizontalFrame(page, LAYOUT_FILL_X | LAYOUT_FILL_Y);

  FXVerticalFrame* left = new FXVerticalFrame(row, LAYOUT_FILL_Y);
  new FXLabel(left, _("Theme:"), NULL, LAYOUT_CENTER_Y);
  themeList = new FXListBox(left, this, ID_THEME, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X);
  themeList->setNumVisible(9);
  fillThemes();
  new FXHorizontalSeparator(left, SEPARATOR_GROOVE | LAYOUT_FILL_X);
  FXMatrix* matrix = new FXMatrix(left, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X);
  // Rows in display order, with the index of their colour in dataTargets
  // (base, border, back, fore, selback, selfore, tipback, tipfore,
  // menuback, menufore).
  struct Row {
    const char* label;
    int target;
  };
  const Row rows[10] = {{_("Base Color"), 0},
                        {_("Border Color"), 1},
                        {_("Text Color"), 3},
                        {_("Background Color"), 2},
                        {_("Selected Text Color"), 5},
                        {_("Selected Background Color"), 4},
                        {_("Selected Menu Text Color"), 9},
                        {_("Selected Menu Background Color"), 8},
                        {_("Tip Text Color"), 7},
                        {_("Tip Background Color"), 6}};
  for (int i = 0; i < 10; i++) makeColorRow(matrix, &dataTargets[rows[i].target], rows[i].label);

  labelFrame = new FXVerticalFrame(row, FRAME_RAISED | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  labelLabel = new FXLabel(labelFrame, "Label", NULL, LAYOUT_LEFT);
  textFrame = new FXHorizontalFrame(labelFrame, LAYOUT_FILL_X);
  textTest = new FXTextField(textFrame, 30, NULL, 0, LAYOUT_FILL_X | FRAME_SUNKEN | FRAME_THICK);
  textTest->setText(_("Select this text, to see the selected colors"));
  selFocusFrame = new FXHorizontalFrame(labelFrame, LAYOUT_FILL_X | FRAME_SUNKEN | FRAME_THICK, 0,
                                        0, 0, 0, 2, 2, 2, 2);
  selFocusLabel = new FXLabel(selFocusFrame, _("Selected Text (with focus)"), NULL,
                              LAYOUT_FILL_X | JUSTIFY_LEFT, 0, 0, 0, 0, 1, 1, 1, 1);
  selNoFocusFrame = new FXHorizontalFrame(labelFrame, LAYOUT_FILL_X | FRAME_SUNKEN | FRAME_THICK, 0,
                                          0, 0, 0, 2, 2, 2, 2);
  selNoFocusLabel = new FXLabel(selNoFocusFrame, _("Selected Text (no focus)"), NULL,
                                LAYOUT_FILL_X | JUSTIFY_LEFT, 0, 0, 0, 0, 1, 1, 1, 1);
  previewSeparator = new FXHorizontalSeparator(labelFrame, SEPARATOR_LINE | LAYOUT_FILL_X);
  tipLabel = new FXLabel(labelFrame, _("Tooltip example"), NULL, FRAME_LINE | LAYOUT_CENTER_X);
  menuGroup =
      new FXGroupBox(labelFrame, _("Menu example"), FRAME_GROOVE | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  menuFrame =
      new FXVerticalFrame(menuGroup, FRAME_RAISED | FRAME_THICK | LAYOUT_CENTER_X | LAYOUT_CENTER_Y,
                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const FXuint entryOpts = LAYOUT_FILL_X | JUSTIFY_LEFT;
  menuLabels[0] =
      new FXLabel(menuFrame, _("&Server list"), NULL, entryOpts, 0, 0, 0, 0, 16, 4, 2, 2);
  menuLabels[1] =
      new FXLabel(menuFrame, _("Selected Menu Entry"), NULL, entryOpts, 0, 0, 0, 0, 16, 4, 2, 2);
  menuSeparator = new FXHorizontalSeparator(menuFrame, SEPARATOR_LINE | LAYOUT_FILL_X);
  menuLabels[2] = new FXLabel(menuFrame, _("&Quit"), NULL, entryOpts, 0, 0, 0, 0, 16, 4, 2, 2);

  FXHorizontalFrame* fontRow = new FXHorizontalFrame(page, LAYOUT_FILL_X);
  new FXLabel(fontRow, _("Font"), NULL, LAYOUT_CENTER_Y);
  fontButton = new FXButton(fontRow, " ", NULL, this, ID_FONT, FRAME_RAISED | LAYOUT_FILL_X);
}

// Fills the list in a fixed order: an optional "Current" row, the built-in themes, then "User
// Defined". Other methods rely on the last row being "User Defined" and on its null data.
void ConfigDialog::fillThemes() {
  FXint match = findColorTheme(lookColors);
  if (match < 0) {
    // A copy is needed because lookColors changes with each edit, while this row must bring back
    // the colours the dialog started with.
    currentTheme = lookColors;
    currentTheme.name = NULL;
    themeList->appendItem(_("Current"), NULL, &currentTheme);
  }
  for (FXint i = 0; i < COLOR_THEME_COUNT; i++) {
    // The cast drops const only to fit the item's data pointer; onColorTheme reads it back as
    // const.
    themeList->appendItem(ColorThemes[i].name, NULL, (void*)&ColorThemes[i]);
  }
  themeList->appendItem(_("User Defined"), NULL, NULL);
  // When a built-in theme matches, no "Current" row was added, so the theme's index is also its
  // row number.
  themeList->setCurrentItem(match);
}

long ConfigDialog::onColorTheme(FXObject*, FXSelector, void* data) {
  FXint index = (FXint)(FXival)data;
  if (index < 0 || index >= themeList->getNumItems()) return 1;
  const ColorTheme* theme = static_cast<const ColorTheme*>(themeList->getItemData(index));
  // "User Defined" carries no colours, so choosing it leaves the present ones as they are.
  if (!theme) return 1;
  // The struct copy would also replace the name, so it is saved and put back; only the colours are
  // taken over.
  const FXchar* name = lookColors.name;
  lookColors = *theme;
  lookColors.name = name;
  updateLookPreview();
  return 1;
}

// A colour edited by hand no longer belongs to a named theme, so the list moves to its last row,
// "User Defined". The new value is not read from the message: it must already be in lookColors
// when this runs.
long ConfigDialog::onThemeColor(FXObject*, FXSelector, void*) {
  if (!themeList) return 1;
  themeList->setCurrentItem(themeList->getNumItems() - 1);
  updateLookPreview();
  return 1;
}

void ConfigDialog::updateLookPreview() {
  shadowColor = makeShadowColor(lookColors.base);
  hiliteColor = makeHiliteColor(lookColors.base);
  if (!labelFrame) return;

  // Every preview widget first gets the base look; the differences follow.
  const FXColor base = lookColors.base;
  FXFrame* frames[] = {labelLabel, textTest,      selFocusLabel, selNoFocusLabel, previewSeparator,
                       tipLabel,   menuSeparator, menuLabels[0], menuLabels[1],   menuLabels[2]};
  for (FXFrame* f : frames) {
    f->setBorderColor(lookColors.border);
    f->setBaseColor(base);
    f->setShadowColor(shadowColor);
    f->setHiliteColor(hiliteColor);
    f->setBackColor(base);
  }
  FXPacker* packers[] = {labelFrame,      textFrame, selFocusFrame,
                         selNoFocusFrame, menuGroup, menuFrame};
  for (FXPacker* p : packers) {
    p->setBorderColor(lookColors.border);
    p->setBaseColor(base);
    p->setShadowColor(shadowColor);
    p->setHiliteColor(hiliteColor);
    p->setBackColor(base);
  }

  labelLabel->setTextColor(lookColors.fore);

  textTest->setBackColor(lookColors.back);
  textTest->setTextColor(lookColors.fore);
  textTest->setSelTextColor(lookColors.selfore);
  textTest->setSelBackColor(lookColors.selback);
  textTest->setCursorColor(lookColors.fore);

  selFocusFrame->setBackColor(lookColors.back);
  selFocusLabel->setBackColor(lookColors.selback);
  selFocusLabel->setTextColor(lookColors.selfore);

  selNoFocusFrame->setBackColor(lookColors.back);
  selNoFocusLabel->setTextColor(lookColors.fore);

  tipLabel->setBorderColor(lookColors.tipfore);
  tipLabel->setBaseColor(lookColors.tipback);
  tipLabel->setBackColor(lookColors.tipback);
  tipLabel->setTextColor(lookColors.tipfore);

  menuGroup->setTextColor(lookColors.fore);
  menuLabels[0]->setTextColor(lookColors.fore);
  menuLabels[2]->setTextColor(lookColors.fore);
  menuLabels[1]->setBaseColor(lookColors.menuback);
  menuLabels[1]->setBackColor(lookColors.menuback);
  menuLabels[1]->setTextColor(lookColors.menufore);
}

void ConfigDialog::updateFont() {
  if (!lookFont || !fontButton) return;
  fontButton->setText(fontCaption(lookFont->getActualName(), lookFont->getSize(),
                                  lookFont->getWeight(), lookFont->getSlant()));
  FXLabel* labels[] = {labelLabel,    selFocusLabel, selNoFocusLabel, tipLabel,
                       menuLabels[0], menuLabels[1], menuLabels[2]};
  for (FXLabel* l : labels) l->setFont(lookFont);
  textTest->setFont(lookFont);
}

long ConfigDialog::onFont(FXObject*, FXSelector, void*) {
  FXFont* font = chooseFont(lookFont);
  // Null leaves the font and the preview unchanged.
  if (!font) return 1;
  // Since the old font is deleted below, lookFont must be one made with new for this dialog, never
  // a font the application still uses.
  FXFont* old = lookFont;
  lookFont = font;
  // The preview gets the new font before the old one goes.
  updateFont();
  delete old;
  return 1;
}

// Writes the key names that FXApp reads from its SETTINGS section at startup, so their spelling is
// fixed by the toolkit. Needs a non-null lookFont.
void ConfigDialog::saveLookSettings() {
  FXSettings& reg = getApp()->reg();
  reg.writeColorEntry("SETTINGS", "basecolor", lookColors.base);
  reg.writeColorEntry("SETTINGS", "bordercolor", lookColors.border);
  reg.writeColorEntry("SETTINGS", "backcolor", lookColors.back);
  reg.writeColorEntry("SETTINGS", "forecolor", lookColors.fore);
  // Both derived colours come from the last updateLookPreview call, so that must have run after
  // the latest change to base.
  reg.writeColorEntry("SETTINGS", "hilitecolor", hiliteColor);
  reg.writeColorEntry("SETTINGS", "shadowcolor", shadowColor);
  reg.writeColorEntry("SETTINGS", "selforecolor", lookColors.selfore);
  reg.writeColorEntry("SETTINGS", "selbackcolor", lookColors.selback);
  reg.writeColorEntry("SETTINGS", "tipforecolor", lookColors.tipfore);
  reg.writeColorEntry("SETTINGS", "tipbackcolor", lookColors.tipback);
  reg.writeColorEntry("SETTINGS", "selmenutextcolor", lookColors.menufore);
  reg.writeColorEntry("SETTINGS", "selmenubackcolor", lookColors.menuback);
  reg.writeStringEntry("SETTINGS", "normalfont", lookFont->getFont().text());
}
