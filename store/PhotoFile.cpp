/*
 * Keeps one photo as data under "UserPhoto" in a property-list dictionary in the documents
 * directory, and turns photo bytes into a display image. getUserPhoto reads that file, SavePhoto
 * rewrites it, and the image form scales through portraits::scaledToLongerSide.
 */
#include "platform/foundation/PropertyList.h"
#include "store/NXLoginUserDatabaseControll.h"
#include "store/Portraits.h"
#include "store/StoreStack.h"

std::string NXLoginUserDatabaseControll::dataFilePath() {
  return (StoreStack::shared().applicationDocumentsDirectory() / "UserPhoto.plist").string();
}

std::optional<platform::Data> NXLoginUserDatabaseControll::getUserPhoto() {
  std::optional<platform::Value> file = platform::readPropertyListFile(dataFilePath());
  // An unreadable file and a root that is not a dictionary both count as no photo.
  if (!file || !file->isDictionary()) return std::nullopt;
  const platform::Value& photo = (*file)["UserPhoto"];
  if (!photo.isData()) return std::nullopt;
  return photo.data();
}

void NXLoginUserDatabaseControll::SavePhoto(const std::optional<platform::Data>& photo) {
  std::optional<platform::Data> bytes = photo ? photo : portraits::defaultPortraitPng(true);
  // If the default portrait cannot be produced either, the file is left untouched.
  if (!bytes) return;
  std::optional<platform::Value> existing = platform::readPropertyListFile(dataFilePath());
  platform::Value file =
      existing && existing->isDictionary() ? std::move(*existing) : platform::Value::makeDictionary();
  file.set("UserPhoto", *bytes);
  platform::writePropertyListFile(dataFilePath(), file);
}

ui::ImagePtr NXLoginUserDatabaseControll::getUserPhoto(const std::optional<platform::Data>& photo,
                                                       double height) {
  ui::ImagePtr image = photo ? ui::Image::fromData(*photo) : ui::Image::named("userdefalthead.png");
  // Null when the image fails to load or has no size.
  return portraits::scaledToLongerSide(image, height);
}
