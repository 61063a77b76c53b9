// Tab order and tab-key helpers on plain values.
#include <gtest/gtest.h>

#include "app/TabOrder.h"
#include <fxkeys.h>

namespace {

struct Tab {
  bool server;
  const char* host;
  const char* label;
};

FXArray<FXString> keysOf(const std::vector<Tab>& tabs) {
  FXArray<FXString> keys;
  for (const Tab& t : tabs) keys.append(tabSortKey(t.server, t.host, t.label));
  return keys;
}

TEST(TabSortKey, ServerTabUsesServerNameOnly) {
  EXPECT_STREQ("irc.example", tabSortKey(TRUE, "irc.example", "irc.example").text());
  EXPECT_STREQ("irc.example", tabSortKey(TRUE, "irc.example", "#whatever").text());
  EXPECT_STREQ("irc.example#chan", tabSortKey(FALSE, "irc.example", "#chan").text());
  EXPECT_STREQ("irc.examplebob", tabSortKey(FALSE, "irc.example", "bob").text());
}

TEST(CompareTabKeys, CaseInsensitiveTable) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"alpha", "ALPHA", 0},        {"alpha", "beta", -1},  {"Beta", "alpha", 1},
      {"host#chan", "hostbob", -1}, {"host", "host#a", -1}, {"hostZed", "hostalice", 1},
      {"alphazed", "alphab", 1},    {"", "a", -1},          {"a", "", 1},
  };
  for (const Case& c : cases) {
    FXint r = compareTabKeys(c.a, c.b);
    int sign = r < 0 ? -1 : (r > 0 ? 1 : 0);
    EXPECT_EQ(c.sign, sign) << c.a << " vs " << c.b;
  }
}

TEST(TabKeysInOrder, DetectsSortedAndUnsorted) {
  EXPECT_TRUE(tabKeysInOrder(FXArray<FXString>()));
  EXPECT_TRUE(tabKeysInOrder(keysOf({{true, "a", "a"}, {false, "a", "#x"}, {false, "a", "#X"}})));
  EXPECT_FALSE(tabKeysInOrder(keysOf({{false, "a", "#x"}, {true, "a", "a"}})));
  EXPECT_FALSE(tabKeysInOrder(keysOf({{true, "b", "b"}, {true, "a", "a"}})));
}

FXArray<FXbool> marks(const char* pattern) {
  FXArray<FXbool> m;
  for (const char* p = pattern; *p; p++) m.append(*p == 'x');
  return m;
}

TEST(FindNextUnread, Table) {
  struct Case {
    const char* marked;  // 'x' marked, '.' not
    FXint current;
    FXint want;
  } cases[] = {
      {"", 0, -1},     {"....", 2, -1}, {"x..x.", 1, 3},  // after beats before
      {"xx...", 3, 1}, {"x....", 4, 0}, {"..x..", 2, 2},  // current itself counts
      {"....x", 0, 4}, {"x", 0, 0},     {"..x", 7, 2},    // stale current clamps
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, findNextUnread(marks(c.marked), c.current))
        << c.marked << " current " << c.current;
  }
}

TEST(SelectTabIndex, DigitsOneToNineOnly) {
  EXPECT_EQ(0, selectTabIndex(KEY_1, 1));
  EXPECT_EQ(8, selectTabIndex(KEY_9, 9));
  EXPECT_EQ(-1, selectTabIndex(KEY_3, 2));
  EXPECT_EQ(-1, selectTabIndex(KEY_1, 0));
  EXPECT_EQ(-1, selectTabIndex(KEY_0, 10));
  EXPECT_EQ(-1, selectTabIndex(KEY_a, 10));
  EXPECT_EQ(-1, selectTabIndex(KEY_KP_1, 10));
}

TEST(NextTabIndex, WrapsAround) {
  EXPECT_EQ(-1, nextTabIndex(0, 0));
  EXPECT_EQ(0, nextTabIndex(0, 1));
  EXPECT_EQ(1, nextTabIndex(0, 3));
  EXPECT_EQ(0, nextTabIndex(2, 3));
  EXPECT_EQ(0, nextTabIndex(5, 3));
}

}  // namespace
