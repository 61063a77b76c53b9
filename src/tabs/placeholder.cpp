// Defines a single integer set to zero and nothing else.
int vomel_tabs_placeholder = 0;
