#pragma once
// A test seam, not a feature: the environment variable ORN_TEST_FAULT makes the program
// fail on purpose once its initialisation is done, so that tests can watch the crash
// reporter at work in the real program. Its value names the failure: "SIGSEGV",
// "SIGBUS", "SIGILL", "SIGFPE" or "SIGABRT" raise that signal, "exception" lets a C++
// exception escape to the terminate handler. Unset or any other value: nothing happens.

#include <string>

// The value at start-up.
std::string ReadTestFault();
void RaiseTestFault(const std::string& fault);
