// Word picking and the channel-name test, shared by the connection and the tabs.
#ifndef VOMEL_IRCWORDS_H
#define VOMEL_IRCWORDS_H

#include <fx.h>

namespace ircwords {

// The n-th field of text (counted from 1; below 1 counts as 1), or with
// toEnd the text after the (n-1)-th separator ("" when there are fewer).
// Without toEnd a text with fewer fields gives its last one.
FXString param(const FXString& text, FXint n, FXbool toEnd, FXchar separator = ' ');

// TRUE when name starts with '#', '&', '+' or '!'.
FXbool isChannel(const FXString& name);

}  // namespace ircwords

#endif
