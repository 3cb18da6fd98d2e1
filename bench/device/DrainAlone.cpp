/*
 * In a fresh process, signs the stored demo account holder in to the given cloud, asks for its
 * pending uploads, runs the loop until that holder's upload log is empty, and prints the process's
 * peak memory. The second function spawns this same program with kDrainOption and reads that peak
 * back from the child's output.
 */
#include "bench/device/DrainAlone.h"

#include <cstdlib>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/datadelegate/NXDownloadDataManageClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "app/startup/StoreServicesStartup.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/SpawnedProgram.h"
#include "platform/foundation/AllocatorArenas.h"
#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "store/NXUserDatabaseControllerYQ.h"

namespace nxbench {

int drainPendingUploads(const std::filesystem::path& directory, const std::string& cloud,
                        const std::filesystem::path& authorities) {
  platform::shareOneAllocatorArena();
  startEnvironmentIn(directory);
  platform::runProcessResets();
  platform::RunLoop::main().resetVirtual(platform::Date::now());
  platform::Configuration& configuration = platform::Configuration::shared();
  configuration.set("cloud.hosts.china", cloud);
  configuration.set(net::kCABundleSetting, authorities.string());
  installStoreServices();
  const std::string name = configuration.string("demo.account");
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getOneUser(name);
  // Without a cloud serial number there is no owner string, and the upload log is looked up by
  // that string, so the drain fails with 1.
  if (!holder || !holder->cloudSerialNumber()) return 1;
  NXUserDatabaseControllerYQ::setCurrentUser(name);
  const std::string owner = std::to_string(*holder->cloudSerialNumber());

  std::shared_ptr<NXCloud4CoreClass> facade = NXCloud4CoreClass::getCloudCoreClassInstance();
  facade->setConfigureInfoWithApp(6);
  facade->setConfigureInfoWithServerType(8);
  facade->setConfigureInfoWithDownloadMode(2);
  facade->cloudInstanceDelegate = NXDownloadDataManageClass::getInstance();
  facade->setConfigureInfoWithUserName(name, configuration.string("demo.password"), owner);
  // The sign-in has to finish before the upload command is issued, so the loop runs until idle
  // first.
  platform::RunLoop::main().runUntilIdle();  // the sign-in that the configuration sends
  Cloud4GenerateLogClass logs;
  facade->cloudCommandUploadUserDataWithType(0);
  // The count is polled as the virtual clock advances; drained stays false if the log still holds
  // entries when advanceUntil stops.
  const bool drained = platform::RunLoop::main().advanceUntil(
      [&] { return logs.countActionLogWithDataType(0, owner) == 0; }, 1e6);
  platform::endBackgroundWork(60);
  nxbench::printOwnPeakMemory();
  return drained ? 0 : 1;
}

double peakMegabytesDrainingAlone(const std::filesystem::path& directory, const std::string& cloud,
                                  const std::filesystem::path& authorities) {
  SpawnedProgram child(
      {SpawnedProgram::self(), kDrainOption, directory.string(), cloud, authorities.string()});
  double kilobytes = -1;
  while (std::optional<std::string> line = child.readLine())
    if (line->starts_with("VmHWM:")) kilobytes = std::atof(line->c_str() + 6);
  // Returns -1 if the child failed or printed no VmHWM line. If several such lines appear, the
  // last one is used.
  return child.wait().succeeded && kilobytes > 0 ? kilobytes / 1024 : -1;
}

}  // namespace nxbench
