// Defines one global integer, set to zero, and nothing else.
int vomel_irc_placeholder = 0;
