#pragma once
// The result screen made ready on a background queue while a measurement runs: its interface file parsed
// and its pictures drawn into the shared caches, so that the screen opens without doing either on the main
// thread.

#include <string>

void prepareResultScreen(const std::string& interfaceName);
