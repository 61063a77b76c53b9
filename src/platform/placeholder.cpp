// Defines one global integer that starts at zero, nothing else.
int vomel_platform_placeholder = 0;
