/*
 * Passes the task unchanged to the platform's background task starter.
 */
#include "Cloud4Function/transport/OffMainThread.h"

#include "platform/foundation/BackgroundWork.h"

void runOffMainThread(std::function<void()> task) {
  platform::startBackgroundTask(std::move(task));
}
