/*
 * Holds the fixed table of the three Discover entries and answers which entry sits at a section
 * and row. It also decides whether an article kind has anything unread. That check combines the
 * pushed article arrays held in ApplicationDelegateState with the signed-in user's stored rows.
 * Every call reads the current state again, and nothing is cached.
 */
#include "content/discover/DiscoverEntries.h"

#include <algorithm>

#include "common/shell/ApplicationDelegateState.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/articles/ArticleKinds.h"
#include "store/model/BPKnowledge.h"
#include "store/model/User.h"

namespace discover {
namespace {

// An absent or empty array gives false. Only an entry whose "hasRead" integer is 0 counts as
// unread.
bool anyUnread(const std::optional<platform::Array>& pushed) {
  return pushed && std::any_of(pushed->begin(), pushed->end(), [](const platform::Value& entry) {
           return entry["hasRead"].integerValue() == 0;
         });
}

// Gives false when no user is signed in. A row of the kind with no read flag at all counts as
// unread, through value_or(false).
bool userHasUnread(const std::string& kind) {
  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!user) return false;
  const auto rows = user->bpKnowledge();
  return std::any_of(rows.begin(), rows.end(), [&kind](const auto& row) {
    return row->dataType() == kind && !row->dataHasRead().value_or(false);
  });
}

}  // namespace

const std::vector<DiscoverEntry>& entries() {
  // Each section and row pair must be unique and fit rowsInSection: two rows in section 0, one row
  // in section 1.
  static const std::vector<DiscoverEntry> kEntries = {
      {0, 0, "养生早点", kMorningTips, articles::kMorningTips, "养生早点页点击"},
      {0, 1, "血压知识", kKnowledge, articles::kBloodPressureKnowledge, "血压知识页点击"},
      {1, 0, "常见问题", kQuestions, std::nullopt, "常见问题页点击"},
  };
  return kEntries;
}

const DiscoverEntry* entryAt(int section, int row) {
  const auto& all = entries();
  // Linear search over the three entries; a position not in the table gives null.
  auto found = std::find_if(all.begin(), all.end(),
                            [&](const DiscoverEntry& e) { return e.section == section && e.row == row; });
  return found == all.end() ? nullptr : &*found;
}

int rowsInSection(int section) {
  // Any section other than 0, including a negative one or one of 2 and up, reports one row.
  return section == 0 ? 2 : 1;
}

bool hasUnreadArticles(FunctionType type) {
  const ApplicationDelegateState& state = ApplicationDelegateState::shared();
  switch (type) {
    case kMorningTips:
      // The pushed array is checked first. When it already has an unread entry, the user's rows
      // are not read at all.
      return anyUnread(state.tempLearnArray) || userHasUnread(articles::kMorningTips);
    case kKnowledge:
      return anyUnread(state.tempBPKnowledgeArray) || userHasUnread(articles::kBloodPressureKnowledge);
    default:
      // Scan, reminders and questions never show a dot.
      return false;
  }
}

}  // namespace discover
