#include "Cloud4Function/actionlog/conversion/OlderRecordIdentity.h"

#include <algorithm>
#include <unordered_map>

namespace {

using platform::Value;

// The identity's values of a record; a key it lacks stays out.
Value identityOf(const Value& record, const std::vector<std::string>& identity) {
  Value known = Value::makeDictionary();
  for (const std::string& key : identity)
    if (const Value* value = record.find(key)) known.set(key, *value);
  return known;
}

}  // namespace

platform::Array recordsNotYetQueued(const platform::Array& converted, const platform::Array& queued,
                                    const std::vector<std::string>& identity) {
  // Entries looked up by their text, then compared as values.
  std::unordered_map<std::string, std::vector<Value>> known;
  for (const Value& entry : queued) {
    Value id = identityOf(entry, identity);
    known[id.description()].push_back(std::move(id));
  }
  platform::Array fresh;
  for (const Value& record : converted) {
    Value id = identityOf(record, identity);
    auto bucket = known.find(id.description());
    if (bucket == known.end() ||
        std::find(bucket->second.begin(), bucket->second.end(), id) == bucket->second.end())
      fresh.push_back(record);
  }
  return fresh;
}
