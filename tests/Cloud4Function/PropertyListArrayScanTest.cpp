/*
 * Tests a scanner that finds the byte span of each top-level array entry in a property list's
 * text. The helper feeds it windows that start wherever the scan asks to resume, and collects the
 * spans along with the last step it returned. The tests check three things: the spans are the
 * parser's own values whatever the window size, a cut document never ends in Entries, and forms
 * the scan does not handle end NotScanned.
 */
#include "Cloud4Function/actionlog/files/PropertyListArrayScan.h"

#include <gtest/gtest.h>

#include "platform/foundation/PropertyList.h"
#include "tests/Cloud4Function/support/ForeignLayouts.h"

namespace {

using Step = PropertyListArrayScan::Step;

// The same vector is passed to every call, so the spans from all windows build up in order.
struct Scanned {
  Step step = Step::NotScanned;
  std::vector<EntrySpan> entries;
};

// Feeds the document in windows of `window` bytes, larger ones when an entry does not fit, as a file is read.
Scanned scanInWindows(const std::string& document, std::size_t window) {
  PropertyListArrayScan scan;
  Scanned scanned;
  for (;;) {
    std::size_t from = scan.resumeAt();
    // The window is clipped at the document's end. The second argument is true only for that last
    // window, telling the scan that no bytes follow.
    std::size_t length = std::min(window, document.size() - from);
    scanned.step = scan.scan(std::string_view(document).substr(from, length),
                             from + length == document.size(), scanned.entries);
    if (scanned.step != Step::NeedMore) return scanned;
    // When the resume point did not move, an entry runs past the window. Doubling the window (1,
    // then 2, then 4) lets the entry fit eventually.
    if (scan.resumeAt() == from) window *= 2;
  }
}

std::vector<std::string> documents() {
  platform::Array entries = {
      platform::Value::makeDictionary({{"Note", "line\n\t<dict>\n\t</dict>\n\t<tab"}, {"\n\t<key>", 1}}),
      platform::Value("\t<dict>\n</array>\n</plist>\n<!--"), platform::Value::makeDictionary(),
      platform::Value::makeArray({platform::Value::makeArray({"deep"})}),
      platform::Value(platform::Data(40, 7))};
  // The first document comes from this code's own writer. The rest are the other writers' layouts.
  std::vector<std::string> all = {*platform::propertyListXml(platform::Value(entries))};
  for (const auto& layout : nxtest::foreignLayouts()) all.push_back(layout.xml);
  return all;
}

// Each entry found is exactly one value of the array the parser reads, in order, whatever the windows.
TEST(PropertyListArrayScanTest, EntriesAreTheParsersValuesWhereverTheWindowsEnd) {
  for (const std::string& document : documents()) {
    SCOPED_TRACE(document);
    std::optional<platform::Value> parsed = platform::parsePropertyList(document);
    ASSERT_TRUE(parsed && parsed->isArray());
    Scanned whole = scanInWindows(document, document.size());
    ASSERT_EQ(whole.step, Step::Entries);
    ASSERT_EQ(whole.entries.size(), parsed->size());
    for (std::size_t i = 0; i < whole.entries.size(); ++i) {
      std::string entry =
          document.substr(whole.entries[i].begin, whole.entries[i].end - whole.entries[i].begin);
      // Parsing one span alone inside an array shows that it holds exactly one whole value, no
      // more and no less.
      EXPECT_EQ(platform::parsePropertyList("<plist><array>" + entry + "</array></plist>"),
                platform::Value(platform::Array{(*parsed)[i]}))
          << entry;
    }
    // Even one-byte windows, which cut every tag, must give the same spans as the whole-document
    // scan.
    for (std::size_t window : {1, 2, 3, 5, 8, 13, 64}) {
      Scanned windowed = scanInWindows(document, window);
      EXPECT_EQ(windowed.step, Step::Entries) << window;
      ASSERT_EQ(windowed.entries.size(), whole.entries.size()) << window;
      for (std::size_t i = 0; i < whole.entries.size(); ++i) {
        EXPECT_EQ(windowed.entries[i].begin, whole.entries[i].begin) << window;
        EXPECT_EQ(windowed.entries[i].end, whole.entries[i].end) << window;
      }
    }
  }
}

TEST(PropertyListArrayScanTest, ADocumentCutAnywhereIsNeverTakenForAWholeOne) {
  const std::string document = documents().front();
  // Eight is the length of "</plist>", so every shorter prefix tried below is a cut document.
  const std::size_t complete = document.rfind("</plist>") + 8;  // only a line feed follows
  for (std::size_t length = 0; length < complete; ++length)
    EXPECT_NE(scanInWindows(document.substr(0, length), 16).step, Step::Entries) << length;
}

TEST(PropertyListArrayScanTest, WhatTheScanDoesNotReadIsLeftToTheParser) {
  for (const std::string& other : {
           // These are a binary header, a byte-order mark, a dictionary root, a declared entity,
           // bare text between entries, and trailing bytes.
           std::string("bplist00\xA0\x08"),
           std::string("\xEF\xBB\xBF<plist><array><string>x</string></array></plist>"),
           std::string("<plist><dict><key>k</key><integer>1</integer></dict></plist>"),
           std::string(
               "<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><array><string>&e;</string></array></plist>"),
           std::string("<plist><array>text<string>x</string></array></plist>"),
           std::string("<plist><array><string>x</string></array></plist>trailing"),
       })
    EXPECT_EQ(scanInWindows(other, other.size()).step, Step::NotScanned) << other;
}

}  // namespace
