#include <gtest/gtest.h>

#include "tabs/Completion.h"

namespace {

FXArray<FXString> list(std::initializer_list<const char*> items) {
  FXArray<FXString> a;
  for (const char* s : items) a.append(FXString(s));
  return a;
}

const FXArray<FXString> kCommands = list(
    {"ADMIN",  "AWAY", "BANLIST", "CTCP",  "DEOP",  "DEVOICE", "INVITE", "JOIN",   "KICK", "LIST",
     "LUSERS", "ME",   "MODE",    "MOTD",  "MSG",   "NAMES",   "NICK",   "NOTICE", "OP",   "PART",
     "QUERY",  "QUIT", "QUOTE",   "TOPIC", "VOICE", "WHO",     "WHOIS",  "WHOWAS"});
const FXArray<FXString> kNicks = list({"alice", "bob", "bobby", "carl"});

struct Case {
  const char* line;
  const char* completion;
  const char* expected;
};

TEST(Completion, CommandWordsNicksAndLaterWords) {
  const Case cases[] = {
      {"/jo", ":", "/JOIN"},     {"/JOIN", ":", "/KICK"},      {"/WHOWAS", ":", "/ADMIN"},
      {"/", ":", "/ADMIN"},      {"/xyz", ":", "/xyz"},        {"/Jo", ":", "/JOIN"},
      {"b", ":", "bob: "},       {"bob: ", ":", "bobby: "},    {"carl: ", ":", "alice: "},
      {"bob", ":", "bob: "},     {"", ":", "alice: "},         {"BO", ":", "bob: "},
      {"hi bo", ":", "hi bob"},  {"hi bob", ":", "hi bobby"},  {"hi carl", ":", "hi alice"},
      {"hi zed", ":", "hi zed"}, {"/msg bo", ":", "/msg bob"}, {"/msg ", ":", "/msg alice"},
      {"b", "", "bob "},         {"bob ", "", "bob "},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(completeLine(c.line, kCommands, kNicks, c.completion).text(), c.expected)
        << "line \"" << c.line << "\"";
  }
}

TEST(Completion, NoNicksLeavesTextAlone) {
  const FXArray<FXString> none;
  EXPECT_STREQ(completeLine("b", kCommands, none, ":").text(), "b");
  EXPECT_STREQ(completeLine("hi b", kCommands, none, ":").text(), "hi b");
  EXPECT_STREQ(completeLine("/jo", kCommands, none, ":").text(), "/JOIN");
}

TEST(History, UpStopsAtOldestDownEndsEmpty) {
  const FXArray<FXString> h = list({"one", "two", "three"});
  FXint pos = 3;
  FXString line = "typing";
  const char* ups[] = {"three", "two", "one", "one"};
  for (const char* want : ups) {
    line = historyStep(h, pos, true, line);
    EXPECT_STREQ(line.text(), want);
  }
  const char* downs[] = {"two", "three", "", ""};
  for (const char* want : downs) {
    line = historyStep(h, pos, false, line);
    EXPECT_STREQ(line.text(), want);
  }
  EXPECT_EQ(pos, 3);
}

TEST(History, EmptyHistory) {
  const FXArray<FXString> h;
  FXint pos = 0;
  EXPECT_STREQ(historyStep(h, pos, true, "x").text(), "x");
  EXPECT_STREQ(historyStep(h, pos, false, "x").text(), "");
  EXPECT_EQ(pos, 0);
}

}  // namespace
