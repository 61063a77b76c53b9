#include "tabs/Completion.h"

namespace {

FXString lowered(const FXString& s) {
  // lower() changes the string itself, so it works on a copy.
  FXString copy(s);
  return copy.lower();
}

bool beginsWith(const FXString& text, const FXString& prefix) {
  return text.length() >= prefix.length() && lowered(text.left(prefix.length())) == lowered(prefix);
}

bool sameText(const FXString& a, const FXString& b) {
  return lowered(a) == lowered(b);
}

}  // namespace

FXString completeLine(const FXString& line, const FXArray<FXString>& commands,
                      const FXArray<FXString>& nicks, const FXString& completionChar) {
  const FXint firstBlank = line.find(' ');

  if (line.length() > 0 && line[0] == '/' && firstBlank < 0) {
    const FXString word = line.mid(1, line.length() - 1);
    const FXint n = commands.no();
    for (FXint i = 0; i < n; i++) {
      // Tested before the prefix, as a full word is also its own prefix and would never move on.
      // With "join" and "part", "/join" gives "/part" and "/part" wraps to "/join".
      if (sameText(word, commands[i])) return "/" + commands[(i + 1) % n];
      if (beginsWith(commands[i], word)) return "/" + commands[i];
    }
    return line;
  }

  const FXint n = nicks.no();
  if (n == 0) return line;

  if ((line.length() == 0 || line[0] != '/') &&
      (firstBlank < 0 || firstBlank == line.length() - 1)) {
    FXString key = line;
    if (!completionChar.empty()) {
      const FXint at = line.find(completionChar);
      if (at >= 0) key = line.left(at);
    }
    // With ":" and the nicks "ann" and "bob", "an" becomes "ann: "; that line is no prefix of a
    // nick, but its key "ann" matches, so the next call gives "bob: ".
    for (FXint i = 0; i < n; i++) {
      if (beginsWith(nicks[i], line)) return nicks[i] + completionChar + " ";
      if (sameText(key, nicks[i])) return nicks[(i + 1) % n] + completionChar + " ";
    }
    return line;
  }

  // A blank surely exists here, since lines without one returned above.
  const FXint lastBlank = line.rfind(' ');
  const FXString head = line.left(lastBlank + 1);
  const FXString word = line.mid(lastBlank + 1, line.length() - lastBlank - 1);
  for (FXint i = 0; i < n; i++) {
    if (sameText(word, nicks[i])) return head + nicks[(i + 1) % n];
    if (beginsWith(nicks[i], word)) return head + nicks[i];
  }
  return line;
}

// position runs from 0, the oldest entry, to n, the empty line after the newest. With three
// entries, Up from 3 gives entry 2, and Down from 2 returns to 3 and "".
FXString historyStep(const FXArray<FXString>& history, FXint& position, bool up,
                     const FXString& current) {
  const FXint n = history.no();
  if (up) {
    if (position > 0 && position <= n) {
      position--;
      return history[position];
    }
    if (position > n && n > 0) {
      position = n - 1;
      return history[position];
    }
    return current;
  }
  if (position < n - 1) {
    position++;
    return history[position];
  }
  position = n;
  return FXString();
}
