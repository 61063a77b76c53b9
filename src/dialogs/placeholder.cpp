// Defines one global integer, set to zero, and nothing else.
int vomel_dialogs_placeholder = 0;
