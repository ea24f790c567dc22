#pragma once

// Holds the console window open at the end of a run until the user presses a key. Standard
// output is flushed first, so that every line of the run comes before the prompt.
// On Windows the command interpreter runs "PAUSE". Elsewhere the tool waits for one key press
// only when standard input is a terminal; from a pipe, a file or a script it returns at once.
void pause_console();
