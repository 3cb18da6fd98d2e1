#include "Cloud4Function/transport/OffMainThread.h"

#include <thread>

#include "platform/foundation/RunLoop.h"

void runOffMainThread(std::function<void()> task) {
  platform::RunLoop::main().backgroundTaskStarted();
  std::thread([task = std::move(task)] {
    task();
    platform::RunLoop::main().backgroundTaskFinished();
  }).detach();
}
