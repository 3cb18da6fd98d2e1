#include "platform/foundation/PropertyList.h"
#include "store/NXLoginUserDatabaseControll.h"
#include "store/StoreStack.h"

std::string NXLoginUserDatabaseControll::dataFilePath() {
  return (StoreStack::shared().applicationDocumentsDirectory() / "UserPhoto.plist").string();
}

std::optional<platform::Data> NXLoginUserDatabaseControll::getUserPhoto() {
  std::optional<platform::Value> file = platform::readPropertyListFile(dataFilePath());
  if (!file || !file->isDictionary()) return std::nullopt;
  const platform::Value& photo = (*file)["UserPhoto"];
  if (!photo.isData()) return std::nullopt;
  return photo.data();
}
