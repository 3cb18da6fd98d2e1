/*
 * Runs one python3 process over all the given files and turns its output back into one
 * PlistlibReading per file. The script goes on the command line and prints one JSON line per file.
 * The quoting helper keeps the script and each path whole as single shell arguments.
 */
#include "tests/Cloud4Function/support/PlistlibReader.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/foundation/Json.h"

namespace nxtest {
namespace {

constexpr const char* kScript =
    "import json, plistlib, sys\n"
    "for path in sys.argv[1:]:\n"
    "    try:\n"
    "        with open(path, 'rb') as f:\n"
    "            print(json.dumps({'root': plistlib.load(f)}, default=str))\n"
    "    except Exception as e:\n"
    "        print(json.dumps({'error': type(e).__name__ + ': ' + str(e)}))\n";

// Paths of test folders hold no quote, but are quoted all the same.
std::string quoted(const std::string& text) {
  std::string out = "'";
  // Each single quote becomes '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::vector<PlistlibReading> readWithPlistlib(const std::vector<std::filesystem::path>& files) {
  std::string command = "python3 -c " + quoted(kScript);
  for (const auto& file : files) command += " " + quoted(file.string());
  std::vector<PlistlibReading> readings;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "python3 could not be started";
    return readings;
  }
  std::string output;
  char buffer[65536];
  // Reads until fread returns zero, so the whole output is gathered before pclose waits for the
  // process.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  int status = ::pclose(pipe);
  // EXPECT rather than ASSERT, so whatever lines did arrive are still parsed and reported.
  EXPECT_EQ(status, 0) << "python3 with plistlib is needed (scripts/setup installs it)";

  // Each line is one file's answer. A JSON object with root fills the reading's root. One with
  // error, or a line that is not JSON ("unreadable answer"), fills its error.
  for (std::size_t start = 0; start < output.size();) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::optional<platform::Value> line = platform::parseJson(output.substr(start, end - start));
    PlistlibReading reading;
    if (line && line->contains("root"))
      reading.root = (*line)["root"];
    else
      reading.error = line ? (*line)["error"].stringValue() : "unreadable answer";
    readings.push_back(std::move(reading));
    start = end + 1;
  }
  EXPECT_EQ(readings.size(), files.size());
  // Pads with empty readings or drops extras, so callers can index by file even after the size
  // check above has failed.
  readings.resize(files.size());
  return readings;
}

}  // namespace nxtest
