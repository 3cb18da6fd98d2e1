#pragma once
// Singletons that live for the process register how to forget their state, so that each test starts from a
// fresh process state without restarting the process.

#include <functional>

namespace platform {

void registerProcessReset(std::function<void()> reset);
void runProcessResets();

}  // namespace platform
