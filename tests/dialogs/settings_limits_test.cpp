// What the dialogs take is what the settings file keeps whole: for each field
// of an ignored user, the themes list and the log directory, the longest value
// that fits is taken without a word, and one character more is refused with a
// message that names the field.
#include <gtest/gtest.h>

#include <fx.h>

#include <functional>
#include <string>

#include "dialogs/SettingsLimits.h"
#include "platform/SettingsFile.h"
#include "support/gui/ModalDriver.h"

namespace {

std::string longest(const std::string& key, const std::string& unit) {
  std::string v;
  while (settingsValueFits(key, v + unit)) v += unit;
  return v;
}

void labelsOf(FXWindow* win, std::string& out) {
  for (FXWindow* c = win->getFirst(); c; c = c->getNext()) {
    if (c->isMemberOf(FXMETACLASS(FXLabel)) && !c->isMemberOf(FXMETACLASS(FXButton)))
      out += std::string(((FXLabel*)c)->getText().text());
    labelsOf(c, out);
  }
}

// Runs check; the text of the message box it showed ("" when none).
std::string messageOf(const std::function<FXbool()>& check, FXbool& result) {
  TestApp& t = TestApp::get();
  ModalDriver driver(t.app);
  std::string seen;
  driver.step([&]() {
    FXMessageBox* box = dynamic_cast<FXMessageBox*>(t.app->getModalWindow());
    if (!box) return;
    labelsOf(box, seen);
    box->handle(box, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
  });
  driver.start();
  result = check();
  driver.clear();
  return seen;
}

TEST(SettingsLimits, LongestValueTakenOneMoreRefusedWithItsFieldNamed) {
  FXWindow* owner = TestApp::get().main;
  struct Row {
    const char* field;  // as the message names it
    std::string key;
    std::string unit;  // what the value is made of
    std::function<FXbool(const std::string&)> check;
  } rows[] = {
      {"nick", "nick", "[b]",
       [owner](const std::string& v) {
         return ignoreFitsSettings(owner, IgnoreUser(v.c_str(), "all", "all"));
       }},
      {"channel list", "channel", "#\xc3\xa9,",
       [owner](const std::string& v) {
         return ignoreFitsSettings(owner, IgnoreUser("x", v.c_str(), "all"));
       }},
      {"server", "server", "s",
       [owner](const std::string& v) {
         return ignoreFitsSettings(owner, IgnoreUser("x", "all", v.c_str()));
       }},
      {"list of themes", "themesList", "/t;",
       [owner](const std::string& v) {
         return valueFitsSettings(owner, "list of themes", "themesList", v.c_str());
       }},
      {"log directory", "logPath", "/l\\",
       [owner](const std::string& v) {
         return valueFitsSettings(owner, "log directory", "logPath", v.c_str());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    const std::string fits = longest(row.key, row.unit);
    ASSERT_GT(fits.size(), 400u);
    FXbool taken = FALSE;
    EXPECT_EQ(messageOf([&]() { return row.check(fits); }, taken), "");
    EXPECT_TRUE(taken);
    std::string message = messageOf([&]() { return row.check(fits + row.unit); }, taken);
    EXPECT_FALSE(taken);
    EXPECT_EQ(message,
              std::string("The ") + row.field + " is too long to be kept in the settings file.");
  }
}

}  // namespace
