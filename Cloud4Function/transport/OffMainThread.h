#pragma once
// Runs one piece of a cloud request's work (building a body, a transfer, parsing a reply) on a background
// worker, off the main thread; a burst of requests waits its turn for the bounded set of workers. The virtual
// clock counts it as background work in flight until it ends; hand results back with platform::dispatchMain()
// before returning.

#include <functional>

void runOffMainThread(std::function<void()> task);
