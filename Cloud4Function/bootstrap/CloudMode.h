#pragma once
// How the application's start-up configures the cloud facade for whoever is signed in on the phone: download
// mode 2, app code "BP", the server type (8 for the shipping application), the application's data delegate,
// the account or guest mode, and the upload loop of the account holder's blood-pressure readings. Also three
// checks of names.

#include <memory>
#include <string>

class User;

class CloudMode {
 public:
  // `user`: the signed-in account's record (its name "guest", in any case, for the phone's guest), or null.
  static void setCloudModel(int serverType, const std::shared_ptr<User>& user);

  // "OnSellDevice" holds an entry whose "DeviceType" is like `deviceType` (with its * and ? wildcards), and
  // the first such entry's "Status" is 1.
  static bool checkOnSellDeviceWithDeviceName(const std::string& deviceType);
  // An account name made from another sign-in service's identity: word characters, "@", word characters.
  static bool isValidateThirdUserFormatter(const std::string& text);
  static bool isValidateEmail(const std::string& text);
};
