#pragma once
// The articles built into the program: four morning health tips and four blood-pressure-knowledge articles,
// written into the store as ordinary article rows (read, of no user, without a time) marked by the link
// "预置", so that the article lists are never empty and work without the cloud. A row whose identifier is
// stored already (a preset written before, or a downloaded article holding that identifier) is left as it
// is; a preset row that went missing is written again.

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace preset_articles {

inline constexpr char kPresetLink[] = "预置";

// Titles and texts, looked up in the string table with the Chinese text as key; index i is article i.
std::vector<std::string> getYSZDTitleTextAndSizeArray();
std::vector<std::string> getYSZDTextAndSizeArray();
std::vector<std::string> getXYZSTitleTextAndSizeArray();
std::vector<std::string> getXYZSTextAndSizeArray();

// The four preset records of a kind ("养生早8点" or "血压知识"): {"DataId", "PaperType", "CreateDate",
// "Title", "PaperContent", "PaperUrl", "ImgUrl", "dataImageData"}, built from the titles and texts given.
platform::Array presetRecords(const std::string& kind, const std::vector<std::string>& titles,
                              const std::vector<std::string>& texts);

// Writes the records that no stored row holds the identifier of, then saves the store once.
void insertMissing(const platform::Array& records);

}  // namespace preset_articles
