/* Returns the constant 42 and does nothing else. */
int ANSWER(void) { return 42; }
