#pragma once
// A Library left by the previous cloud generation: one pending-upload file of every kind the conversion
// visits, for the user 1234, each holding records that convert and records its tests leave out, and the
// content today's queue files must have afterwards, both made by hand. Times are those of a phone in
// Shanghai (UTC+8), the test environment's zone.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace nxtest {

inline constexpr const char* kOlderUser = "1234";

// "05-12-2015 08:30:00", "05-12-2015 23:00:00" and "06-01-2015 07:00:00" in Shanghai.
inline constexpr std::int64_t kMorning = 1431390600;
inline constexpr std::int64_t kNight = 1431442800;
inline constexpr std::int64_t kJuneFirst = 1433113200;

struct OlderFile {
  std::string name;        // in the Library directory
  std::string content;     // the file's bytes
  std::string queueFile;   // today's file its records go to; "" when none is written
  platform::Value queued;  // that file's whole content afterwards
};

// Every older kind, in the order the conversion visits them. `queuedBefore` is what the user's
// blood-pressure queue holds before the conversion; its entries stay first.
std::vector<OlderFile> olderPendingLibrary();
platform::Array bloodPressureQueuedBefore();
// The blood-pressure file's first record, one that converts.
platform::Value olderBloodPressure();

// Writes the files into the Library directory (and the blood-pressure queue's present entries).
void writeOlderPendingLibrary();
void writeLibraryFile(const std::string& name, const std::string& bytes);
// The names of the files in the Library directory, sorted.
std::vector<std::string> libraryFileNames();
// The property list of a Library file; null when it is missing or does not read.
platform::Value libraryFile(const std::string& name);
// The file's bytes as a property list (XML).
std::string plistText(const platform::Value& root);

}  // namespace nxtest
