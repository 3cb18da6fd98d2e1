#pragma once
// The web side of the published articles: each article's page, found by the last part of its link
// ("/articles/<name>"), showing its title, its text and when it was published; and a plain picture (SVG) for
// an article whose picture link ("/pictures/<name>") nobody put a picture under.

#include <optional>
#include <string>

namespace cloudsim {

class SimStore;

std::optional<std::string> articlePage(SimStore& store, const std::string& selfUrl, const std::string& name);
std::optional<std::string> articlePicture(SimStore& store, const std::string& selfUrl,
                                          const std::string& name);

}  // namespace cloudsim
