#pragma once
// The one way every screen reports usage statistics: page views and count events (a category and a key),
// handed to the statistics service under the application's channel. Each call registers again and sets the
// upload policy before the record, as the service expects of every caller. Main thread only. The names a
// screen sends are in StatisticsVocabulary.h.

#include <string>

class StatisticsData {
 public:
  // The application's channel with the statistics service.
  static constexpr char kChannel[] = "Domivara";

  static void getRecordCalculateEvent(const std::string& category, const std::string& key);
  static void getRecordPage(const std::string& page);
};
