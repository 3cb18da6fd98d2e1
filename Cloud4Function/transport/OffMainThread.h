#pragma once
// Runs one piece of a cloud request's work (building a body, a transfer, parsing a reply) on a thread of its
// own, so requests never wait behind each other. The virtual clock counts it as background work in flight
// until it ends; hand results back with platform::dispatchMain() before returning.

#include <functional>

void runOffMainThread(std::function<void()> task);
