/*
 * Applies the form's text and photo rules and builds the cloud record. Every length is taken after
 * trimSpacesAndTabs, so leading and trailing spaces and tabs never count. The controller calls
 * feedbackAcceptsChange before an edit, feedbackTextCut after it, feedbackIsSendable before
 * sending, reducedFeedbackPhoto on each picked photo, and feedbackRecord to build what is sent.
 */
#include "content/feedback/FeedbackRecord.h"

#include "common/encodings/Photo.h"
#include "common/text/TypedText.h"
#include "platform/foundation/Utf16.h"
#include "store/Portraits.h"

namespace {

constexpr double kPhotoSide = 256;
constexpr char kAppVersion[] = "1.1.2";
constexpr char kMonitorModel[] = "ka10l";

}  // namespace

bool feedbackAcceptsChange(const std::string& currentText) {
  return trimmedLength(currentText) <= kFeedbackTextLimit;
}

std::optional<std::string> feedbackTextCut(const std::string& text) {
  const std::string_view trimmed = trimSpacesAndTabs(text);
  // E.g. a trimmed text of 620 units is cut to its first 500, and one of exactly 500 is left as it
  // is.
  if (platform::utf16Length(trimmed) <= kFeedbackTextLimit) return std::nullopt;
  std::string cut = platform::utf16Substring(trimmed, {0, kFeedbackTextLimit});
  // A character split at the limit is left out rather than kept whole, so the text never stays past it.
  if (platform::utf16Length(cut) > kFeedbackTextLimit)
    cut = platform::utf16Substring(trimmed, {0, kFeedbackTextLimit - 1});
  return cut;
}

bool feedbackIsSendable(const std::string& text, std::size_t photoCount) {
  const std::size_t length = trimmedLength(text);
  // A text of exactly 500 units with no photo is refused, while any photo count above zero makes
  // an empty text sendable.
  return (length >= 1 && length < kFeedbackTextLimit) || photoCount > 0;
}

ui::ImagePtr reducedFeedbackPhoto(const ui::ImagePtr& picture) {
  return portraits::scaledToLongerSide(picture, kPhotoSide);
}

platform::Value feedbackRecord(const FeedbackSender& sender, const std::string& text,
                               const std::vector<ui::ImagePtr>& photos) {
  platform::Value record = platform::Value::makeDictionary();
  record.set("UserID", sender.userID);
  record.set("DeviceType", sender.deviceType);
  record.set("OsType", 0);
  record.set("AppVer", kAppVersion);
  record.set("ExpressId", 0);
  record.set("BPModel", kMonitorModel);
  record.set("LinkWay", sender.accountName);
  // The send time goes out as whole seconds since 1970, narrowed to 32 bits.
  record.set("TS", static_cast<std::int32_t>(sender.now.secondsSince1970));
  record.set("Info", std::string(trimSpacesAndTabs(text)));
  // Every one of "p1" to "p4" is always present; e.g. two photos fill "p1" and "p2" and leave "p3"
  // and "p4" empty, and a photo that fails to encode also gives an empty text.
  for (std::size_t k = 0; k < kFeedbackPhotoLimit; ++k) {
    std::string photo = k < photos.size() ? Photo::image2String(photos[k]).value_or("") : "";
    record.set("p" + std::to_string(k + 1), std::move(photo));
  }
  return record;
}
