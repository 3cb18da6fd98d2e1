/*
 * Every function here works on one downloaded profile and keeps no state between calls. The
 * sign-in screen first asks isProfileIncomplete. An incomplete profile goes to handOverToWizard; a
 * complete one is checked with profileBelongsToSignIn and only then written by fillUser. fillUser
 * relies on fillPortrait, the one step here that turns image bytes into the stored portrait.
 */
#include "User/signin/AfterSignInRoad.h"

#include <cctype>
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/Portraits.h"

namespace after_sign_in {
namespace {

using platform::Value;

// Portrait data must be strictly larger than this to count, so exactly 5120 bytes still gets the
// default portrait.
constexpr std::size_t kSmallestPortraitBytes = 5120;

// Unequal lengths end the comparison at once. Each byte goes to tolower as unsigned char, because
// a negative char there is undefined behaviour.
bool equalIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// A portrait larger than 5120 bytes, redrawn at 128 x 128; else the default portrait.
void fillPortrait(User& user, const Value& profile) {
  const Value& portrait = profile["portraitImage"];
  // Any break in this chain falls through to the default portrait: not data, too small, not
  // decodable, no thumbnail or no PNG.
  if (portrait.isData() && portrait.data().size() > kSmallestPortraitBytes) {
    if (auto image = ui::Image::fromData(portrait.data())) {
      auto thumbnail = NXUserDatabaseControllerYQ::getThumbnails(
          image, {portraits::kThumbnailSide, portraits::kThumbnailSide});
      if (auto png = thumbnail ? thumbnail->pngData() : std::nullopt) {
        user.setPortraitImage(*png);
        // The timestamp is copied only together with a real portrait. A default portrait leaves
        // the stored timestamp as it was.
        user.setValue(profile["portraitImageTS"], "portraitImageTS");
        return;
      }
    }
  }
  user.setPortraitImage(portraits::defaultPortraitPng(true));
}

}  // namespace

bool isProfileIncomplete(const Value& profile) {
  const Value& name = profile["name"];
  // Only the exact string "No Name" counts as no name; "no name" passes as a name.
  if (name.isNull() || (name.isString() && name.string() == "No Name")) return true;
  if (!profile["birthday"].isDate()) return true;
  return profile["height"].doubleValue() < 0 || profile["weightCurrent"].doubleValue() < 0;
}

void handOverToWizard(Value& wizard, const Value& profile, const std::optional<ExternalAccount>& external,
                      const std::string& typedAccount, const std::string& typedPassword) {
  // A record that is not a dictionary is replaced whole. A dictionary keeps any keys this function
  // does not write.
  if (!wizard.isDictionary()) wizard = Value::makeDictionary();
  if (external) {
    wizard.set("NuvexaCloud", external->userName);
    wizard.set("password", external->password);
    wizard.set("name", external->nickName.value_or(" "));
  } else {
    wizard.set("NuvexaCloud", typedAccount);
    wizard.set("password", typedPassword);
    if (profile["name"].isNull()) {
      // The key is erased rather than set to null, so a name left in the record by an earlier flow
      // does not survive.
      wizard.erase("name");
    } else {
      wizard.set("name", profile["name"]);
    }
  }
  // The number is always taken from the profile, even for an external sign-in that came with its
  // own number.
  wizard.set("cloudSerialNumber", profile["cloudSerialNumber"]);
}

bool profileBelongsToSignIn(const Value& profile, const std::string& signedInName,
                            const std::optional<ExternalAccount>& external) {
  // A null NuvexaID becomes the empty string, which the next line refuses.
  std::string cloudName = profile["NuvexaID"].isNull() ? "" : profile["NuvexaID"].description();
  if (cloudName.empty()) return false;
  if (equalIgnoringCase(cloudName, signedInName)) return true;
  // The profile's number becomes decimal text and is compared with the external number's
  // description; 42 and "42" match.
  std::string profileNumber = std::to_string(profile["cloudSerialNumber"].integerValue());
  return external && external->serialNumber.description() == profileNumber;
}

void fillUser(User& user, const Value& profile, const std::optional<ExternalAccount>& external,
              const std::string& typedPassword) {
  // For a password sign-in this is the typed password. The profile's own password is never read.
  user.setPassword(external ? external->password : typedPassword);
  fillPortrait(user, profile);
  user.setValue(profile["NuvexaID"], "NuvexaCloud");
  user.setValue(profile["cloudSerialNumber"], "cloudSerialNumber");
  for (const char* key : {"name", "sex", "height", "birthday", "weightCurrent"}) {
    const Value& value = profile[key];
    // A birthday that is not a date cannot be kept; the profile counted it as none.
    user.setValue(std::string_view(key) == "birthday" && !value.isDate() ? Value() : value, key);
  }
  // The cloud's profile never carries an age: emptying it would wipe the stored one at every sign-in.
  if (const Value* age = profile.find("age")) user.setValue(*age, "age");
}

}  // namespace after_sign_in
