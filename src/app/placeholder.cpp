// Defines one global integer set to zero and nothing else.
int vomel_app_placeholder = 0;
