#pragma once
// The result screen made ready on a background queue while a measurement runs: its interface file parsed
// and its pictures drawn into the shared caches, so that the screen opens without doing either on the main
// thread. `ready` then runs on the main queue, for the work that belongs there.

#include <functional>
#include <string>

void prepareResultScreen(const std::string& interfaceName, std::function<void()> ready);
