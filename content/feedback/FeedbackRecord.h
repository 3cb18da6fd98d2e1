#pragma once
// The feedback form's rules: what may be typed, when the form can be sent, the photos as they are kept,
// and the record that goes to the cloud. Lengths count UTF-16 units, as the phone counts them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/graphics/Image.h"

inline constexpr std::size_t kFeedbackTextLimit = 500;
inline constexpr std::size_t kFeedbackPhotoLimit = 4;

// A change may be typed only while the trimmed text is at most 500 long (a paste may carry it past).
bool feedbackAcceptsChange(const std::string& currentText);
// After a change that left the trimmed text past 500: its first 500 units (499 where the 500th would split
// a character); nullopt when the text may stay.
std::optional<std::string> feedbackTextCut(const std::string& text);
// A trimmed text of 1 to 499 units, or at least one photo whatever the text.
bool feedbackIsSendable(const std::string& text, std::size_t photoCount);

// The picked picture redrawn with its longer side at 256 pixels, its proportions kept.
ui::ImagePtr reducedFeedbackPhoto(const ui::ImagePtr& picture);

struct FeedbackSender {
  std::int64_t userID = 0;
  std::string accountName;
  // The phone's model name as the system reports it ("iPhone").
  std::string deviceType;
  platform::Date now;
};

// The one record of a send: the sender, the fixed application facts, the trimmed text and the photos as
// PNG in Base64 under "p1" to "p4" (empty texts for the rest).
platform::Value feedbackRecord(const FeedbackSender& sender, const std::string& text,
                               const std::vector<ui::ImagePtr>& photos);
