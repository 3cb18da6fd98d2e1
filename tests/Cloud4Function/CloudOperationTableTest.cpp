/*
 * Checks the static operation table that maps a port type and an operation index to a request word
 * and a service code. The port helper casts each CloudPortType to the plain int the table takes.
 * The tests cover indices out of range, gaps inside a table, known words and counts, and the
 * configured codes of ports 0 to 5. They also cover which data types count as anonymous or as
 * guest.
 */
#include "Cloud4Function/core/CloudOperationTable.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

namespace {

using Port = CloudPortType;

// The table's lookups take an int port, so each enum value is cast here; the raw 6 and -1 in the
// cases below are passed as they are, reaching ports outside 0 to 5.
int port(Port p) {
  return static_cast<int>(p);
}

class CloudOperationTableTest : public nxtest::TestEnvironment {};

TEST_F(CloudOperationTableTest, LookupsOutsideATableOrWithoutAnOperationYieldNothing) {
  struct Case {
    int portType;
    int index;
  };
  // Mixes indices past a table's end, such as 75 on Download, whose word count is 75, with gaps
  // inside a table, such as Download 23 to 25, where the index exists but carries no operation;
  // both must give empty strings.
  for (Case c : {Case{port(Port::Download), 75}, Case{port(Port::Download), -1}, Case{port(Port::Upload), 76},
                 Case{port(Port::Account), 12}, Case{port(Port::Service), 63}, Case{port(Port::EqualSync), 3},
                 Case{port(Port::Device), 7}, Case{6, 0}, Case{-1, 0}, Case{port(Port::Download), 23},
                 Case{port(Port::Download), 24}, Case{port(Port::Download), 25}, Case{port(Port::Upload), 26},
                 Case{port(Port::Upload), 27}, Case{port(Port::Upload), 29}, Case{port(Port::Upload), 30}}) {
    SCOPED_TRACE(std::to_string(c.portType) + "/" + std::to_string(c.index));
    EXPECT_EQ(CloudOperationTable::word(c.portType, c.index), "");
    EXPECT_EQ(CloudOperationTable::serviceCode(c.portType, c.index), "");
  }
}

TEST_F(CloudOperationTableTest, WordsEndTheRequestPathOfTheirOperation) {
  EXPECT_EQ(CloudOperationTable::word(port(Port::Download), 0), "bp_download");
  EXPECT_EQ(CloudOperationTable::word(port(Port::Download), 74), "bpfamily_download");
  EXPECT_EQ(CloudOperationTable::word(port(Port::Upload), 23), "bp_upload_guest");
  EXPECT_EQ(CloudOperationTable::word(port(Port::Upload), 63), "user_feedback");
  EXPECT_EQ(CloudOperationTable::word(port(Port::Account), 11), "fast_verify");
  EXPECT_EQ(CloudOperationTable::word(port(Port::Service), 56), "v2/guideSetting_download");
  EXPECT_EQ(CloudOperationTable::word(port(Port::Service), 61), "msg_push");
  EXPECT_EQ(CloudOperationTable::word(port(Port::EqualSync), 1), "lowmachine_upload_time");
  EXPECT_EQ(CloudOperationTable::word(port(Port::Device), 6), "KA50_UnBind");
  // Download has 76 service-code slots but only 75 words, so index 75 has neither a word nor a
  // code, as the first test expects.
  EXPECT_EQ(CloudOperationTable::wordCount(port(Port::Download)), 75);
  EXPECT_EQ(CloudOperationTable::serviceCodeCount(port(Port::Download)), 76);
}

TEST_F(CloudOperationTableTest, FamilyUploadSharesTheAccountHoldersWordAndCode) {
  // Upload index 75 reuses the word and code of index 0 rather than having its own.
  EXPECT_EQ(CloudOperationTable::word(port(Port::Upload), 75), "bp_upload");
  EXPECT_EQ(CloudOperationTable::serviceCode(port(Port::Upload), 75),
            CloudOperationTable::serviceCode(port(Port::Upload), 0));
}

// The shipped configuration must give every operation a code of the registered form, and the same operation
// word the same code wherever it is used.
TEST_F(CloudOperationTableTest, ConfiguredCodesCoverEveryOperationAndAgreeForSharedWords) {
  std::map<std::string, std::string> codeOfWord;
  // Walks every slot below serviceCodeCount and skips those with no word. Each code must be 32
  // characters, lowercase hex except on Device from index 2 on. A word met twice must map to the
  // same code both times.
  for (int p = 0; p <= 5; ++p) {
    for (int i = 0; i < CloudOperationTable::serviceCodeCount(p); ++i) {
      std::string word = CloudOperationTable::word(p, i), code = CloudOperationTable::serviceCode(p, i);
      SCOPED_TRACE(std::to_string(p) + "/" + std::to_string(i) + " " + word);
      if (word.empty()) continue;
      EXPECT_EQ(code.size(), 32u);
      if (p != port(Port::Device) || i < 2) {
        EXPECT_EQ(code.find_first_not_of("0123456789abcdef"), std::string::npos);
      }
      auto [known, added] = codeOfWord.emplace(word, code);
      if (!added) {
        EXPECT_EQ(known->second, code);
      }
    }
  }
}

TEST_F(CloudOperationTableTest, AnonymousAndGuestDataTypes) {
  // Scans one past each end, -1 and 76, to show that no other value counts as anonymous or as
  // guest.
  for (int type = -1; type <= 76; ++type) {
    SCOPED_TRACE(type);
    bool anonymous = type == 1 || type == 3 || type == 5 || type == 17 || type == 29 || type == 35;
    EXPECT_EQ(CloudOperationTable::isAnomityDataType(type), anonymous);
    EXPECT_EQ(CloudOperationTable::isGuestDataType(type), type >= 23 && type <= 25);
  }
}

}  // namespace
