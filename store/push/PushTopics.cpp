// The current person's topic of the push service, and the signed-in account name in a form the cloud or the
// push service takes. Builds other than the shipping one use a test form of the name ("T_" before it).

#include "platform/foundation/Configuration.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/push/PushService.h"
#include "store/NXCommDataController.h"
#include "store/push/ShippingApplication.h"

namespace {

constexpr int kPlainForm = 8;
constexpr int kTestForm = 9;
constexpr char kTestPrefix[] = "T_";

// The name in form `form`, or nullopt when the form gives none.
std::optional<std::string> inForm(const std::string& name, int form) {
  if (isShippingApplication() || form == kPlainForm) return name;
  if (form == kTestForm) return kTestPrefix + name;
  return std::nullopt;
}

std::optional<std::string> currentPersonTopic(int form) {
  std::string name = NXCommDataController::getMemberUserUN().value_or("");
  if (name.empty()) return std::nullopt;
  return inForm(name, form);
}

}  // namespace

bool isShippingApplication() {
  std::string running = platform::DeviceFacts::current().bundleIdentifier;
  std::string shipping = platform::Configuration::shared().string("cloud.shippingBundleIdentifier");
  if (running.empty() || running.size() != shipping.size()) return false;
  for (std::size_t i = 0; i < running.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(running[i])) !=
        std::tolower(static_cast<unsigned char>(shipping[i])))
      return false;
  }
  return true;
}

void NXCommDataController::registerPushTopic(int form) {
  if (auto topic = currentPersonTopic(form)) push::PushService::shared().subscribe(*topic);
}

void NXCommDataController::logoutPushTopic(int form) {
  if (auto topic = currentPersonTopic(form)) push::PushService::shared().unsubscribe(*topic);
}

std::string NXCommDataController::getCurrentUserUN(int form) {
  std::string name = platform::UserDefaults::standard().string("myCurrentUN").value_or("");
  if (name.empty()) return {};
  return inForm(name, form).value_or("");
}
