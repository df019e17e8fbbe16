// Text from the command line or the file system as the recorder's one-line messages show it: a
// value holding a line break, or any other control character, must not split the line nor act
// on the terminal.
#pragma once

#include <string>

// The value in single quotes, with control characters and the backslash written as C writes
// them in a string: '2\n', 'a\\b', '\x1b'.
std::string Quoted(const std::string& value);

// The message with its control characters written so (a backslash stays as it is): one line.
std::string OneLine(const std::string& message);
