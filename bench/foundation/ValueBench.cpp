// Cost of the value conversions every layer leans on: JSON replies and property-list files.

#include <benchmark/benchmark.h>

#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"

namespace {

// Builds `count` dictionaries whose sys value cycles through 120..149 by i % 30 and whose time
// steps 60 per entry, so entries differ; the non-ASCII note puts multi-byte text through both
// encoders.
platform::Value sampleReadings(int count) {
  platform::Value list = platform::Value::makeArray();
  for (int i = 0; i < count; ++i) {
    list.push(platform::Value::makeDictionary({{"sys", 120 + i % 30},
                                               {"dia", 80},
                                               {"pulse", 72},
                                               {"note", "血压"},
                                               {"time", 1434326400 + i * 60}}));
  }
  return list;
}

void BM_JsonRoundTrip(benchmark::State& state) {
  platform::Value readings = sampleReadings(static_cast<int>(state.range(0)));
  // Each iteration encodes the whole list and parses the text back, so the time covers both
  // directions.
  for (auto _ : state) benchmark::DoNotOptimize(platform::parseJson(*platform::toJson(readings)));
  // Items are readings, not bytes: 100 readings over 1,000 iterations reports 100,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JsonRoundTrip)->Arg(100)->Arg(10000);

void BM_PropertyListRoundTrip(benchmark::State& state) {
  platform::Value readings = sampleReadings(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(platform::parsePropertyList(*platform::propertyListXml(readings)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PropertyListRoundTrip)->Arg(100)->Arg(10000);

}  // namespace

// Supplies main, which runs both round trips at 100 and 10,000 readings.
BENCHMARK_MAIN();
