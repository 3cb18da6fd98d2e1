/*
 * Tests how a downloaded cloud profile is merged into the signed-in account, and how portraits are
 * decoded, defaulted and stored. The fixture creates and signs in a holder with a known name and
 * age. It installs RecordingPrompts to capture account prompts and records the name and sender of
 * each of two notifications. profile() builds a complete profile matching the holder's login and
 * serial number, which each test alters to probe one rule. The last suite checks the login
 * controller's photo file on its own.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/graphics/ImageContext.h"
#include "store/NXLoginUserDatabaseControll.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/store/RecordingServices.h"
#include "tests/store/StoreFixture.h"

namespace storetest {
namespace {

using Accounts = NXUserDatabaseControllerYQ;

// A small picture as PNG bytes, padded with trailing bytes (ignored by decoders) to `length` when asked.
platform::Data pngOfSize(double width, double height, std::size_t length = 0) {
  // Draws an image of the given size and encodes it as PNG, so the bytes are a real decodable
  // picture.
  ui::ImageContext canvas({width, height}, true, 1);
  platform::Data bytes = *canvas.makeImage()->pngData();
  // Zero padding is added only when a longer length is asked for, which lets tests place a valid
  // PNG on either side of a byte threshold.
  if (length > bytes.size()) bytes.resize(length, 0);
  return bytes;
}

// Gives 0 by 0 when the bytes are absent or do not decode, so failures compare as a plain size.
ui::Size pixelSize(const std::optional<platform::Data>& bytes) {
  auto image = bytes ? ui::Image::fromData(*bytes) : nullptr;
  return image ? ui::Size{static_cast<double>(image->pixelWidth()), static_cast<double>(image->pixelHeight())}
               : ui::Size{};
}

class ProfileMergeTest : public StoreFixture {
 protected:
  // The base set-up runs first because the holder is a store record. The holder exists before it
  // is made current, and the prompt recorder is installed before any merge.
  void SetUp() override {
    StoreFixture::SetUp();
    holder = makeUser("13800138000", 501);
    holder->setName("old");
    holder->setAge(40);
    Accounts::setCurrentUser("13800138000");
    prompts = std::make_shared<RecordingPrompts>();
    StoreAccountPrompts::install(prompts);
    for (const char* name : {"NXCloudUserImage", "RefreshUserImageAndName"}) {
      // Each posting records its name and sender in arrival order, which lets tests check both
      // order and origin.
      platform::NotificationCenter::defaultCenter().addObserver(this, name,
                                                                [this](const platform::Notification& n) {
                                                                  posted.push_back(n.name);
                                                                  senders.push_back(n.object);
                                                                });
    }
  }
  // Serial number 501 and the login match the holder, so the merge applies. There is no age key
  // and no portrait key.
  platform::Value profile() const {
    return platform::Value::makeDictionary({{"cloudSerialNumber", 501},
                                            {"NuvexaID", "13800138000"},
                                            {"name", "新名字"},
                                            {"sex", 1},
                                            {"height", 170.0},
                                            {"weightCurrent", 60.5},
                                            {"birthday", platform::Date{400000000}},
                                            {"portraitImageTS", platform::Date{1434000000}}});
  }

  std::shared_ptr<User> holder;
  std::shared_ptr<RecordingPrompts> prompts;
  std::vector<std::string> posted;
  std::vector<const void*> senders;
};

TEST_F(ProfileMergeTest, ACompleteProfileReplacesTheFieldsAndIsAnnounced) {
  platform::Value merged = profile();
  platform::Data picture = pngOfSize(40, 30);
  // A real picture, so the portrait is replaced rather than defaulted.
  merged.set("portraitImage", picture);
  Accounts::updateDatasOfCloudDatas(merged);

  EXPECT_EQ(holder->name(), "新名字");
  EXPECT_EQ(holder->sex(), 1);
  EXPECT_EQ(holder->height(), 170.0);
  EXPECT_EQ(holder->weightCurrent(), 60.5);
  EXPECT_EQ(holder->birthday(), platform::Date{400000000});
  EXPECT_EQ(holder->age(), 40);  // a downloaded profile never carries an age: the stored one stays
  EXPECT_EQ(holder->portraitImage(), picture);
  EXPECT_EQ(holder->portraitImageTS(), platform::Date{1434000000});
  EXPECT_EQ(posted, (std::vector<std::string>{"NXCloudUserImage", "RefreshUserImageAndName"}));
  // The first notification is posted with the controller's class object as sender and the second
  // with none.
  EXPECT_EQ(senders, (std::vector<const void*>{Accounts::classObject(), nullptr}));
  EXPECT_TRUE(prompts->prompts.empty());

  // A profile that does carry one sets it.
  merged.set("age", 41);
  Accounts::updateDatasOfCloudDatas(merged);
  EXPECT_EQ(holder->age(), 41);
}

TEST_F(ProfileMergeTest, AnIncompleteProfileOrAnotherAccountChangesNothing) {
  struct Case {
    const char* what;
    const char* key;
    platform::Value value;
    bool erase;
  };
  // Each case breaks one condition. Erasing removes the key, an empty value sets null, "No Name"
  // counts as no name, and the last case changes the login and the serial number.
  const Case cases[] = {{"no name", "name", {}, true},
                        {"null name", "name", {}, false},
                        {"No Name", "name", "No Name", false},
                        {"no birthday", "birthday", {}, true},
                        {"no height", "height", {}, true},
                        {"no weight", "weightCurrent", {}, true},
                        {"another account", "NuvexaID", "other", false}};
  for (const Case& c : cases) {
    platform::Value incomplete = profile();
    if (c.erase) {
      incomplete.erase(c.key);
    } else {
      incomplete.set(c.key, c.value);
    }
    if (std::string(c.what) == "another account") incomplete.set("cloudSerialNumber", 999);
    Accounts::updateDatasOfCloudDatas(incomplete);
    // The holder's name must stay "old" in every case; the case label goes into the failure
    // message.
    EXPECT_EQ(holder->name(), "old") << c.what;
  }
  // A guest current user is not merged into either, even when the serial number matches.
  makeUser("Guest", 1)->setName("guest");
  Accounts::setCurrentUser("Guest");
  platform::Value forGuest = profile();
  forGuest.set("cloudSerialNumber", 1);
  Accounts::updateDatasOfCloudDatas(forGuest);
  EXPECT_EQ(Accounts::getCurrentUser()->name(), "guest");
  EXPECT_TRUE(posted.empty());
  EXPECT_TRUE(prompts->prompts.empty());
}

TEST_F(ProfileMergeTest, TheSameLoginUnderAnotherNumberRaisesTheDeletedAccountPrompt) {
  platform::Value replaced = profile();
  // Same login, different serial number: the merge raises a prompt naming both numbers instead of
  // changing the holder.
  replaced.set("cloudSerialNumber", 999);
  Accounts::updateDatasOfCloudDatas(replaced);
  ASSERT_EQ(prompts->prompts.size(), 1u);
  EXPECT_EQ(prompts->prompts[0].errorID, "209");
  EXPECT_EQ(prompts->prompts[0].appUserID, 999);
  EXPECT_EQ(prompts->prompts[0].userID, 501);
  EXPECT_EQ(holder->name(), "old");
  EXPECT_EQ(holder->cloudSerialNumber(), 501);
  EXPECT_TRUE(posted.empty());
}

TEST_F(ProfileMergeTest, ThePortraitFollowsTheProfileOrFallsBackToTheDefault) {
  platform::Data existing = pngOfSize(10, 10);
  platform::Data garbage(2000, 0x42);
  struct Case {
    const char* what;
    std::optional<platform::Data> sent;  // nullopt: no "portraitImage" key at all
    bool hadPortrait;
    ui::Size expectedPixels;
    bool timeStampTaken;
  };
  // Worked through: with no key, an existing portrait stays and otherwise the 128-pixel default is
  // used. A decodable picture replaces the portrait. Undecodable bytes keep the existing portrait,
  // or give the default at 400 pixels. The time stamp is taken whenever the key is present, even
  // for garbage.
  const Case cases[] = {
      {"none sent, none kept", std::nullopt, false, {128, 128}, false},
      {"none sent, one kept", std::nullopt, true, {10, 10}, false},
      {"a picture sent", pngOfSize(30, 20), true, {30, 20}, true},
      {"garbage sent, one kept", garbage, true, {10, 10}, true},
      {"garbage sent, none kept", garbage, false, {400, 400}, true},  // the default at its own size
  };
  for (const Case& c : cases) {
    // The portrait and stamp are reset on each pass, because the holder carries over between
    // cases.
    holder->setPortraitImage(c.hadPortrait ? std::optional<platform::Data>(existing) : std::nullopt);
    holder->setPortraitImageTS(platform::Date{1});
    platform::Value merged = profile();
    if (c.sent) merged.set("portraitImage", *c.sent);
    Accounts::updateDatasOfCloudDatas(merged);
    ui::Size pixels = pixelSize(holder->portraitImage());
    EXPECT_EQ(pixels.width, c.expectedPixels.width) << c.what;
    EXPECT_EQ(pixels.height, c.expectedPixels.height) << c.what;
    EXPECT_EQ(holder->portraitImageTS(), c.timeStampTaken ? platform::Date{1434000000} : platform::Date{1})
        << c.what;
  }
}

TEST_F(ProfileMergeTest, PortraitsOfMoreThan1024BytesAreDecoded) {
  // The same 5 by 5 picture padded to 1024 bytes is not decoded and gives the default portrait. At
  // 1025 bytes it is decoded.
  auto small = Accounts::getPhotoOfUser(pngOfSize(5, 5, 1024), 0);
  auto large = Accounts::getPhotoOfUser(pngOfSize(5, 5, 1025), 0);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(small->name(), "默认头像.png");
  EXPECT_EQ(large->pixelWidth(), 5);
  EXPECT_EQ(Accounts::getPhotoOfUser(std::nullopt, 1)->name(), "默认头像.png");
  // The thumbnail takes the exact requested size, 64 by 32 from a square source, so the aspect
  // ratio is not kept.
  auto stretched = Accounts::getThumbnails(large, {64, 32});
  EXPECT_EQ(stretched->pixelWidth(), 64);
  EXPECT_EQ(stretched->pixelHeight(), 32);
}

using PhotoFileTest = StoreFixture;

TEST_F(PhotoFileTest, ThePhotoFileKeepsTheLastPhotoAndForeignKeys) {
  using Login = NXLoginUserDatabaseControll;
  Login::SavePhoto(std::nullopt);
  // With nothing saved, the default portrait comes back.
  EXPECT_EQ(pixelSize(Login::getUserPhoto()).width, 128);  // the default portrait, 128 on its longer side

  // The file is seeded with an extra key, so the saves below must rewrite only their own entry.
  platform::writePropertyListFile(
      Login::dataFilePath(),
      platform::Value::makeDictionary({{"UserPhoto", platform::Data{1}}, {"Kept", "yes"}}));
  platform::Data first = pngOfSize(8, 8), second = pngOfSize(9, 9);
  Login::SavePhoto(first);
  Login::SavePhoto(second);
  // Each save replaces the previous photo.
  EXPECT_EQ(Login::getUserPhoto(), second);
  EXPECT_EQ((*platform::readPropertyListFile(Login::dataFilePath()))["Kept"].string(), "yes");

  // Worked through: 200 by 100 scaled to width 50 keeps the aspect ratio, giving 50 by 25.
  auto scaled = Login::getUserPhoto(pngOfSize(200, 100), 50);
  EXPECT_EQ(scaled->size().width, 50);
  EXPECT_EQ(scaled->size().height, 25);
  EXPECT_EQ(Login::getUserPhoto(std::nullopt, 40)->size().width, 40);
}

}  // namespace
}  // namespace storetest
