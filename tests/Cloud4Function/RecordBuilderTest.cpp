/*
 * Checks buildRecords, which turns a list of local dictionaries into cloud records through a field
 * table: each field reads its local key, converts it by kind and writes it under its cloud name,
 * and the change type and derived values are added. The tests pin the output of every field kind
 * and the result for empty input. They also show that one bad record makes the whole call return
 * no list, and which fields tolerate bad or missing values.
 */
#include "Cloud4Function/actionlog/records/RecordBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Array;
using platform::Date;
using platform::Value;

// A record of every field kind, in an order that puts an optional field before required ones.
const std::vector<RecordField>& fields() {
  using F = RecordField;
  // A function-local static, built once on first call and returned by reference, so every test
  // shares the same table.
  static const std::vector<RecordField> table = {
      F::copied("Memo", "memo", RecordField::Presence::Optional),
      F::copied("DataID", "dataID"),
      F::date("MeasureTime", "measureDate"),
      F::noteText("Note", "note"),
      F::changeType("ChangeType"),
      F::derived("Source", [](const Value&) { return std::optional<Value>("phone"); }),
      F::date("NoteTS", "noteDate", RecordField::Presence::Optional),
  };
  return table;
}

Value local(const std::string& id) {
  // The half second checks that dates lose their fraction. "unread" has no field, so it must not
  // reach any record.
  return Value::makeDictionary({{"dataID", id}, {"measureDate", Date{1434326400.5}}, {"unread", "ignored"}});
}

TEST(RecordBuilderTest, OneRecordPerLocalRecordWithEveryKindOfField) {
  Value first = local("a");
  first.set("memo", Value::makeArray({1, 2}));
  first.set("note", "after lunch");
  // -0.5 seconds comes out as NoteTS 0, so the fraction is dropped toward zero, not floored to -1.
  first.set("noteDate", Date{-0.5});

  std::optional<Array> records = buildRecords({first, local("b")}, 7, fields());
  ASSERT_TRUE(records);
  // The second record has no Memo or NoteTS because absent optional fields are left out, while its
  // missing note still becomes an empty Note.
  EXPECT_EQ(*records, (Array{Value::makeDictionary({{"Memo", Value::makeArray({1, 2})},
                                                    {"DataID", "a"},
                                                    {"MeasureTime", 1434326400},
                                                    {"Note", "after lunch"},
                                                    {"ChangeType", 7},
                                                    {"Source", "phone"},
                                                    {"NoteTS", 0}}),
                             Value::makeDictionary({{"DataID", "b"},
                                                    {"MeasureTime", 1434326400},
                                                    {"Note", ""},
                                                    {"ChangeType", 7},
                                                    {"Source", "phone"}})}));
}

TEST(RecordBuilderTest, AnEmptyInputGivesAnEmptyList) {
  // An empty list, not nullopt, so success with nothing to send stays distinct from failure.
  EXPECT_EQ(buildRecords({}, 1, fields()), Array{});
}

TEST(RecordBuilderTest, OneIncompleteLocalRecordFailsTheWholeCall) {
  struct Case {
    const char* what;
    std::function<void(Value&)> spoil;
  };
  for (const Case& c :
       {Case{"required value missing", [](Value& v) { v.erase("dataID"); }},
        Case{"date given as a number", [](Value& v) { v.set("measureDate", 1434326400); }},
        Case{"date given as a text", [](Value& v) { v.set("measureDate", "2015-06-15"); }},
        Case{"date past any 64-bit count of seconds", [](Value& v) { v.set("measureDate", Date{1e300}); }},
        Case{"date that is not a number", [](Value& v) { v.set("measureDate", Date{std::nan("")}); }},
        Case{"not a dictionary", [](Value& v) { v = Value("record"); }}}) {
    Value middle = local("b");
    c.spoil(middle);
    // The spoiled record sits between two good ones, so a failing record must fail the call
    // wherever it stands in the list.
    EXPECT_EQ(buildRecords({local("a"), middle, local("c")}, 1, fields()), std::nullopt) << c.what;
  }
}

TEST(RecordBuilderTest, NoteTextAndOptionalDatesNeverFailARecord) {
  Value record = local("a");
  record.set("note", 12);
  record.set("noteDate", "yesterday");
  std::optional<Array> records = buildRecords({record}, 1, fields());
  ASSERT_TRUE(records);
  EXPECT_EQ((*records)[0]["Note"], Value(""));
  EXPECT_FALSE((*records)[0].contains("NoteTS"));
}

}  // namespace
