// Word, nick and mode helpers shared by the tab's command line and event display.
#include "tabs/ChatWords.h"

namespace chatwords {

// Each blank ends a word, so two in a row enclose an empty one: word 2 of "a  b" is "" and word 3
// is "b". The end of the text closes the last word.
FXString word(const FXString& text, FXint n) {
  if (n < 1) return FXString();
  const FXint len = text.length();
  FXint start = 0;
  FXint field = 1;
  for (FXint i = 0; i <= len; ++i) {
    if (i == len || text[i] == ' ') {
      if (field == n) return text.mid(start, i - start);
      ++field;
      start = i + 1;
    }
  }
  return FXString();
}

FXString first(const FXString& text) {
  FXint pos = text.find(' ');
  return pos < 0 ? text : text.left(pos);
}

// Only one blank is removed, so first, a blank and rest together give back a text that has a
// blank.
FXString rest(const FXString& text) {
  FXint pos = text.find(' ');
  return pos < 0 ? FXString() : text.mid(pos + 1, text.length() - pos - 1);
}

// Sign '+', mode 'o' and nicks "a b" give "+oo a b " with a blank at the end, while the single
// nick "a" gives "+o a" without one.
FXString createModes(FXchar sign, FXchar mode, FXString nicks) {
  FXString result;
  if (nicks.find(' ') < 0) {
    result.append(sign);
    result.append(mode);
    result.append(' ');
    result.append(nicks);
    return result;
  }
  // The loop takes a nick only when a blank follows it, so the last one needs a blank too.
  if (nicks[nicks.length() - 1] != ' ') nicks.append(' ');
  FXString modes;
  modes.append(sign);
  FXString list;
  while (nicks.find(' ') >= 0) {
    modes.append(mode);
    list.append(first(nicks));
    list.append(' ');
    nicks = rest(nicks);
  }
  result = modes;
  result.append(' ');
  result.append(list);
  return result;
}

namespace {

// The non-empty runs of text between the characters for which isSeparator holds.
template <class Separator>
std::vector<FXString> splitOn(const FXString& text, Separator isSeparator) {
  std::vector<FXString> parts;
  const FXint len = text.length();
  FXint start = 0;
  for (FXint i = 0; i <= len; ++i) {
    // The end is tested first, so isSeparator never sees a character past the text, and the last
    // run is closed like the others.
    if (i == len || isSeparator(text[i])) {
      if (i > start) parts.push_back(text.mid(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

// The empty run between CR and LF is dropped, so "a\r\nb" gives two lines and not three.
std::vector<FXString> splitLines(const FXString& text) {
  return splitOn(text, [](FXchar c) { return c == '\r' || c == '\n'; });
}

std::vector<FXString> splitNames(const FXString& names) {
  return splitOn(names, [](FXchar c) { return c == ' '; });
}

NickStatus statusOfPrefix(FXchar c) {
  switch (c) {
    case '*':
      return STATUS_OWNER;
    case '!':
      return STATUS_ADMIN;
    case '@':
      return STATUS_OP;
    case '+':
      return STATUS_VOICE;
    case '%':
      return STATUS_HALFOP;
    default:
      return STATUS_NORMAL;
  }
}

// "@ann" gives "ann" and STATUS_OP, while "@+ann" gives "+ann", as one prefix is removed. status
// may be NULL when only the nick is wanted.
FXString bareNick(const FXString& name, NickStatus* status) {
  NickStatus s = name.empty() ? STATUS_NORMAL : statusOfPrefix(name[0]);
  if (status) *status = s;
  if (s == STATUS_NORMAL) return name;
  return name.mid(1, name.length() - 1);
}

FXString prefixOf(NickStatus status) {
  switch (status) {
    case STATUS_OWNER:
      return "*";
    case STATUS_ADMIN:
      return "!";
    case STATUS_OP:
      return "@";
    case STATUS_VOICE:
      return "+";
    case STATUS_HALFOP:
      return "%";
    default:
      return FXString();
  }
}

static FXbool takesArgument(FXchar c, FXbool adding) {
  switch (c) {
    case 'k':
    case 'b':
    case 'e':
    case 'I':
    case 'q':
    case 'a':
    case 'o':
    case 'h':
    case 'v':
      return TRUE;
    case 'l':
      return adding;
    default:
      return FALSE;
  }
}

std::vector<ModeStep> walkModes(const FXString& modes, const FXString& args) {
  std::vector<ModeStep> steps;
  FXbool adding = FALSE;
  // The next word of args, as word(args, 1), word(args, 2) ... would give
  // it, without looking at the words before it again.
  FXint from = 0;
  FXbool noMore = FALSE;
  auto nextWord = [&]() -> FXString {
    if (noMore) return FXString();
    FXint blank = args.find(' ', from);
    FXint end = blank < 0 ? args.length() : blank;
    FXString w = args.mid(from, end - from);
    if (blank < 0)
      noMore = TRUE;
    else
      from = blank + 1;
    return w;
  };
  for (FXint i = 0; i < modes.length(); ++i) {
    FXchar c = modes[i];
    if (c == '+') {
      adding = TRUE;
      continue;
    }
    if (c == '-') {
      adding = FALSE;
      continue;
    }
    ModeStep step;
    step.letter = c;
    step.adding = adding;
    if (takesArgument(c, adding)) step.arg = nextWord();
    switch (c) {
      case 'a':
      case 'h':
      case 'o':
      case 'v':
        step.kind = ModeStep::USER;
        break;
      case 'b':
        step.kind = ModeStep::BAN;
        break;
      case 't':
        step.kind = ModeStep::TOPIC;
        break;
      default:
        step.kind = ModeStep::LINE;
        break;
    }
    steps.push_back(step);
  }
  return steps;
}

}  // namespace chatwords
