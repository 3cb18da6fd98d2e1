#pragma once
// The festival activity the splash shows: which stored picture belongs to an activity, whether its link is
// offered, and the page-visit record of a tap on it.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class BPKnowledge;

// An activity to show, with its picture's article.
struct FestivalShow {
  std::string code;
  std::string limit;  // "-1": the link only while an account is stored on the phone
  platform::Date endTime;
  std::shared_ptr<BPKnowledge> picture;
};

// The activity's picture: the first stored article carrying its code with type "1"; null when none.
std::shared_ptr<BPKnowledge> festivalPicture(const std::string& code);

struct SplashLink {
  std::string url;
  std::string title;
};
// The link offered for the picture, or nullopt (no link, or one kept for stored accounts while none is).
std::optional<SplashLink> splashLink(const FestivalShow& show, bool accountStored);

// The page-visit record of a tapped splash link.
platform::Value splashVisitRecord(const std::string& url, const std::string& title);
