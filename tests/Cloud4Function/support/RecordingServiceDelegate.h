/*
 * Records the answers of six service-delegate interfaces as text lines in one calls list. add
 * writes successes and failures, and error writes network errors. attachTo makes one instance,
 * sets it in the six facade fields and returns it for inspection. Device, weight-plan and bind
 * answers carry an owner that ends the line as " o=<owner>". Unlike the account recorder, it
 * neither checks the thread nor keeps any value beyond the line.
 */
#pragma once
// A delegate of the service operations the application answers through a delegate (unit preferences, the
// update check, the plan and device records, sound and picture upload) that writes down every answer as a
// line, e.g. "unitSuccess {...} q=24" or "updateNetWorkError 101 op=8 q=11".

#include <memory>
#include <string>
#include <vector>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/Json.h"

namespace nxtest {

class RecordingServiceDelegate : public NXCloudSyncUnitDelegate,
                                 public NXCloudSyncQueryUpdateDelegate,
                                 public NXCloudSyncUserBinedDeviceDelegate,
                                 public NXCloudSyncUserPlanWeightDelegate,
                                 public NXCloudSyncBinedAMDelegate,
                                 public NXCloudSyncAudioToCloudDelegate {
 public:
  // The one instance goes into all six fields, so answers of different operations share a single
  // ordered list.
  static std::shared_ptr<RecordingServiceDelegate> attachTo(NXCloud4CoreClass& facade) {
    auto d = std::make_shared<RecordingServiceDelegate>();
    facade.cloudSyncUnitDelegate = d;
    facade.cloudSyncQueryUpdateDelegate = d;
    facade.cloudSyncUserBinedDeviceDelegate = d;
    facade.cloudSyncUserPlanWeightDelegate = d;
    facade.cloudSyncBinedAMDelegate = d;
    facade.cloudSyncAudioToCloudDelegate = d;
    return d;
  }

  void cloudSyncUnitSuccess(const Value& value, const Value& q) override { add("unitSuccess", value, q); }
  // The failure code is handed to add as a Value, so codes and values share one formatting path.
  void cloudSyncUnitFailed(const std::string& code, const Value& q) override { add("unitFailed", code, q); }
  void cloudSyncUnitNetWorkError(const std::string& type, int op, const Value& q) override {
    error("unitNetWorkError", type, op, q);
  }
  void cloudSyncQueryUpdateSuccess(const Value& value, const Value& q) override {
    add("updateSuccess", value, q);
  }
  void cloudSyncQueryUpdateFailed(const std::string& code, const Value& q) override {
    add("updateFailed", code, q);
  }
  void cloudSyncQueryUpdateNetWorkError(const std::string& type, int op, const Value& q) override {
    error("updateNetWorkError", type, op, q);
  }
  // Device answers pass the owner through, giving e.g. "deviceSuccess ... q=3 o=52341".
  void cloudSyncUserBinedDeviceSuccess(const Value& value, const Value& q, const std::string& o) override {
    add("deviceSuccess", value, q, o);
  }
  void cloudSyncUserBinedDeviceFailed(const std::string& code, const Value& q,
                                      const std::string& o) override {
    add("deviceFailed", code, q, o);
  }
  void cloudSyncUserPlanWeightSuccess(const Value& value, const Value& q, const std::string& o) override {
    add("weightPlanSuccess", value, q, o);
  }
  void cloudSyncUserPlanWeightFailed(const std::string& code, const Value& q, const std::string& o) override {
    add("weightPlanFailed", code, q, o);
  }
  void cloudSyncUserPlanWeightNetWorkError(const std::string& type, int op, const Value& q,
                                           const std::string& o) override {
    error("weightPlanNetWorkError", type, op, q, o);
  }
  void cloudSyncBinedAMSuccess(const Value& value, const Value& q, const std::string& o) override {
    add("bindSuccess", value, q, o);
  }
  void cloudSyncBinedAMFailed(const std::string& code, const Value& q, const std::string& o) override {
    add("bindFailed", code, q, o);
  }
  void cloudSyncAudioToCloudSuccess(const Value& value, const Value& q) override {
    add("audioSuccess", value, q);
  }
  void cloudSyncAudioToCloudFailed(const std::string& code, const Value& q) override {
    add("audioFailed", code, q);
  }

  std::vector<std::string> calls;

 private:
  // Strings go in bare; any other value goes in as JSON, falling back to its description when
  // toJson gives nothing.
  static std::string text(const Value& value) {
    return value.isString() ? value.string() : platform::toJson(value).value_or(value.description());
  }
  void add(const std::string& what, const Value& value, const Value& q, const std::string& owner = "") {
    // The queue number is written with stringValue, where the account recorder uses description.
    // An empty owner adds nothing, so an owner of "" gives the same line as an operation without
    // one.
    calls.push_back(what + " " + text(value) + " q=" + q.stringValue() +
                    (owner.empty() ? "" : " o=" + owner));
  }
  void error(const std::string& what, const std::string& type, int op, const Value& q,
             const std::string& owner = "") {
    // Example: error("updateNetWorkError", "101", 8, q) with q's stringValue "11" gives
    // "updateNetWorkError 101 op=8 q=11".
    calls.push_back(what + " " + type + " op=" + std::to_string(op) + " q=" + q.stringValue() +
                    (owner.empty() ? "" : " o=" + owner));
  }
};

}  // namespace nxtest
