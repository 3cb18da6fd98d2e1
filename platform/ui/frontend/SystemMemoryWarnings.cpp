#include "platform/ui/frontend/SystemMemoryWarnings.h"

#include <cstdio>

#include "platform/ui/app/Application.h"

namespace ui {
namespace {

void warnApplication() {
  Application::shared().didReceiveMemoryWarning();
}

}  // namespace

SystemMemoryWarnings::SystemMemoryWarnings() : signal_(kMemoryWarningSignal, warnApplication) {
  platform::Error error;
  pressure_ = platform::PressureStallTrigger::arm(kMemoryPressureFile, kMemoryPressureTrigger,
                                                  warnApplication, &error);
  if (!pressure_) {
    std::fprintf(stderr, "No memory pressure from the kernel (%s): memory warnings come only from SIGUSR1.\n",
                 error.message.c_str());
  }
}

}  // namespace ui
