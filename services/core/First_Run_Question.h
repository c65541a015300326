// The set-up's password question on a terminal.
#pragma once

#include <string>

namespace First_Run {

// Reads one line from the administrator's terminal with echo off, a byte
// at a time so that nothing after the line is taken from standard input;
// raises a plain-worded error when there is no terminal to ask on.
std::string Read_Hidden(const std::string& prompt);

}  // namespace First_Run
