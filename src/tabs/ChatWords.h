// Word, nick and mode helpers shared by the tab's command line and event display.
#ifndef VOMEL_CHATWORDS_H
#define VOMEL_CHATWORDS_H

#include <fx.h>
#include <vector>

namespace chatwords {

// The n-th blank-separated word of text, "" when text has fewer words.
FXString word(const FXString& text, FXint n);

// text up to its first blank (all of it when there is none).
FXString first(const FXString& text);
// text after its first blank ("" when there is none).
FXString rest(const FXString& text);

// The argument of a MODE line giving sign+mode to each blank-separated nick.
FXString createModes(FXchar sign, FXchar mode, FXString nicks);

// Splits entered text at CR and LF into its non-empty lines.
std::vector<FXString> splitLines(const FXString& text);

// Blank-separated non-empty names of a names reply.
std::vector<FXString> splitNames(const FXString& names);

// Channel status of a nick, by its prefix character.
enum NickStatus {
  STATUS_OWNER,
  STATUS_ADMIN,
  STATUS_OP,
  STATUS_VOICE,
  STATUS_HALFOP,
  STATUS_NORMAL
};

// Status selected by a prefix character; STATUS_NORMAL for any other character.
NickStatus statusOfPrefix(FXchar c);

// Splits a name as it comes in a names reply into its bare nick and status:
// only the first character can be a prefix.
FXString bareNick(const FXString& name, NickStatus* status);

// Prefix character of a status ("" for STATUS_NORMAL).
FXString prefixOf(NickStatus status);

// One step of a channel mode change.
struct ModeStep {
  enum Kind {
    USER,   // a, h, o, v: status of the nick in arg
    BAN,    // b: ban mask in arg
    TOPIC,  // t: topic protection, shown like LINE
    LINE    // anything else: shown as the mode line
  };
  Kind kind;
  FXchar letter;
  FXbool adding;
  FXString arg;  // "" when the letter takes no argument or it is missing
};

// Walks modes ("+o-v" ...) with their arguments: each letter that takes an
// argument consumes the next word of args.
std::vector<ModeStep> walkModes(const FXString& modes, const FXString& args);

}  // namespace chatwords

#endif
