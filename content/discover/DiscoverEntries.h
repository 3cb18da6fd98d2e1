#pragma once
// The Discover tab's three entries (two sections: the two article kinds, then the frequent questions), and
// whether articles of a kind wait unread: a pushed article not yet marked read, or an unread article row
// linked to the signed-in user. Nothing is kept: the answer is the state of the moment.

#include <optional>
#include <string>
#include <vector>

namespace discover {

// Function types of the entries, also naming their icons.
enum FunctionType : unsigned {
  kMorningTips = 0,
  kKnowledge = 1,
  kScan = 2,
  kMeasureReminder = 3,
  kQuestions = 4
};

struct DiscoverEntry {
  int section;
  int row;
  const char* title;
  FunctionType type;
  // The article kind the entry lists; none for the frequent questions.
  std::optional<std::string> kind;
  // The count event of the category "发现" a tap records.
  const char* tapEvent;
};

inline constexpr char kStatisticsCategory[] = "发现";
inline constexpr char kQuestionsScreen[] = "AskAndQuestionViewController";

const std::vector<DiscoverEntry>& entries();
const DiscoverEntry* entryAt(int section, int row);
int rowsInSection(int section);

bool hasUnreadArticles(FunctionType type);

}  // namespace discover
