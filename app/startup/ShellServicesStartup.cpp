/*
 * Installs the shell's services and runs the application's whole start-up sequence in a fixed
 * order.
 */
#include "app/startup/ShellServicesStartup.h"

#include <memory>

#include "app/home/HomePageViewController.h"
#include "app/services/FacadeServiceOperations.h"
#include "app/startup/CloudServicesStartup.h"
#include "app/startup/DeviceStartup.h"
#include "app/startup/StoreServicesStartup.h"
#include "common/shell/ApplicationDelegateState.h"
#include "common/startup/StartupServices.h"
#include "store/services/StoreShellServices.h"

namespace {

class DelegateStateForStore : public StoreShellServices {
 public:
  // Read from the delegate state on each call, so the store gets the login info as it stands at
  // that moment, not as it stood at install.
  platform::Value loginUserInfoDic() const override {
    return ApplicationDelegateState::shared().loginUserInfoDic;
  }
};

}  // namespace

void installShellServices() {
  // A single FacadeServiceOperations fills both the store's and the shell's operation slots.
  auto operations = std::make_shared<FacadeServiceOperations>();
  StoreServiceOperations::install(operations);
  ShellServiceOperations::install(operations);
  StoreShellServices::install(std::make_shared<DelegateStateForStore>());
  HomeScreen::installMaker([] { return HomePageViewController::sharedHomePage(); });
}

void installApplicationServices() {
  // Store, cloud, device and shell services are installed first, so every slot is filled before
  // StartupServices::installAll runs last.
  installStoreServices();
  installCloudServices();
  installDeviceTransports();
  installShellServices();
  StartupServices::installAll();
}
