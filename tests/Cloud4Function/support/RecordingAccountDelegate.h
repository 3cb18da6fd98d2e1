/*
 * Records every callback of the facade's twelve account-delegate interfaces as text lines in one
 * ordered list. Three formatters (success, failure, network error) write the lines, and all of
 * them end in push. attachTo makes one instance every account delegate of a facade and returns the
 * shared pointer through which a test reads calls, offMainThread and lastProfile. Each line starts
 * with operation and outcome, then the value or code, and ends with the queue number. Comparing
 * lines therefore checks both what arrived and in which order.
 */
#pragma once
// One delegate of all twelve account operations that writes down every callback as a line, e.g.
// "loginSuccess 100001 q=5" or "downloadNetWorkError 102 op=4 q=7", so a test can compare what reached the
// caller, in order.

#include <memory>
#include <string>
#include <vector>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/RunLoop.h"

namespace nxtest {

// Inherits every interface, so one object and one calls list cover them all. The facade's delegate
// fields share ownership of it through the pointers set in attachTo.
class RecordingAccountDelegate : public NXCloudUserRegisterDelegate,
                                 public NXCloudUserLoginDelegate,
                                 public NXCloudUserExistDelegate,
                                 public NXCloudUserDataUploadDelegate,
                                 public NXCloudUserDataDownloadDelegate,
                                 public NXCloudUserThirdPartyLoginDelegate,
                                 public NXCloudUserRegisterWithInfoDelegate,
                                 public NXCloudUserModifyPassWordDelegate,
                                 public NXCloudUserFindPassWordDelegate,
                                 public NXCloudUserGetVerifyCodeDelegate,
                                 public NXCloudUserVerifyCodeDelegate,
                                 public NXCloudUserFastVerifyDelegate {
 public:
  // Makes a recorder and sets it as every account delegate of the facade.
  static std::shared_ptr<RecordingAccountDelegate> attachTo(NXCloud4CoreClass& facade) {
    // The same pointer goes to all twelve fields, so callbacks of different operations interleave
    // in one list in arrival order.
    auto d = std::make_shared<RecordingAccountDelegate>();
    facade.cloudUserRegisterDelegate = d;
    facade.cloudUserLoginDelegate = d;
    facade.cloudUserExistDelegate = d;
    facade.cloudUserDataUploadDelegate = d;
    facade.cloudUserDataDownloadDelegate = d;
    facade.cloudUserThirdPartyLoginDelegate = d;
    facade.cloudUserRegisterWithInfoDelegate = d;
    facade.cloudUserModifyPassWordDelegate = d;
    facade.cloudUserFindPassWordDelegate = d;
    facade.cloudUserGetVerifyCodeDelegate = d;
    facade.cloudUserVerifyCodeDelegate = d;
    facade.cloudUserFastVerifyDelegate = d;
    return d;
  }

  // Lines in arrival order, each built by push; tests compare the list whole.
  std::vector<std::string> calls;
  // Callbacks that did not arrive on the main thread (there should be none).
  int offMainThread = 0;
  // The last profile a download handed over.
  Value lastProfile;

  // Success callbacks write "<what> <value description> q=<queue description>" through ok.
  void cloudUserRegisterSuccess(const Value& id, const Value& q) override { ok("registerSuccess", id, q); }
  void cloudUserRegisterFailed(const std::string& code, const Value& q) override {
    failed("registerFailed", code, q);
  }
  void cloudUserRegisterNetWorkError(const std::string& e, int op, const Value& q) override {
    net("register", e, op, q);
  }

  void cloudUserLoginSuccess(const Value& id, const Value& q) override { ok("loginSuccess", id, q); }
  void cloudUserLoginFailed(const std::string& code, const Value& q) override {
    failed("loginFailed", code, q);
  }
  // Logged under the same "loginFailed" prefix as cloudUserLoginFailed with the downloaded ID
  // added, so only the id= part tells the two apart.
  void cloudUserLoginFailedDownloadUserID(const std::string& code, const Value& id, const Value& q) override {
    push("loginFailed " + code + " id=" + id.description() + " q=" + q.description());
  }
  void cloudUserLoginNetWorkError(const std::string& e, int op, const Value& q) override {
    net("login", e, op, q);
  }

  // The exist answers carry only a queue number, so they are pushed directly without a formatter.
  void cloudUserIsExistForQueueNub(const Value& q) override { push("exists q=" + q.description()); }
  void cloudUserIsNotExistForQueueNub(const Value& q) override { push("notExists q=" + q.description()); }
  void cloudUserExistNetWorkError(const std::string& e, int op, const Value& q) override {
    net("exist", e, op, q);
  }

  void cloudUserDataUploadSuccess(const Value& id, const Value& q) override { ok("uploadSuccess", id, q); }
  void cloudUserDataUploadFailed(const std::string& code, const Value& q) override {
    failed("uploadFailed", code, q);
  }
  void cloudUserDataUploadFailedUploadUserID(const std::string& code, const Value& sent, const Value& id,
                                             const Value& q) override {
    // Keeps both the data sent and the returned ID, e.g. "uploadFailed <code> sent=... id=...
    // q=...".
    push("uploadFailed " + code + " sent=" + sent.description() + " id=" + id.description() +
         " q=" + q.description());
  }
  void cloudUserDataUploadNetWorkError(const std::string& e, int op, const Value& q) override {
    net("upload", e, op, q);
  }

  // Stores the whole profile before logging, since the line keeps only its cloudSerialNumber.
  void cloudUserDataDownloadSuccess(const Value& profile, const Value& q) override {
    lastProfile = profile;
    ok("downloadSuccess", profile["cloudSerialNumber"], q);
  }
  void cloudUserDataDownloadFailed(const std::string& code, const Value& q) override {
    failed("downloadFailed", code, q);
  }
  void cloudUserDataDownloadNetWorkError(const std::string& e, int op, const Value& q) override {
    net("download", e, op, q);
  }

  void cloudUserThirdPartyLoginSuccess(const Value& id, const Value& q) override {
    ok("thirdPartySuccess", id, q);
  }
  void cloudUserThirdPartyLoginFailed(const std::string& code, const Value& q) override {
    failed("thirdPartyFailed", code, q);
  }
  void cloudUserThirdPartyLoginNetWorkError(const std::string& e, int op, const Value& q) override {
    net("thirdParty", e, op, q);
  }

  void cloudUserRegisterWithInfoSuccess(const Value& id, const Value& q) override {
    ok("registerInfoSuccess", id, q);
  }
  void cloudUserRegisterWithInfoFailed(const std::string& code, const Value& q) override {
    failed("registerInfoFailed", code, q);
  }

  void cloudUserModifyPassWordSuccess(const Value& id, const Value& q) override {
    ok("changeSuccess", id, q);
  }
  // The middle argument is ignored, so a change-password failure line holds only the code and
  // queue.
  void cloudUserModifyPassWordFailed(const std::string& code, const Value&, const Value& q) override {
    failed("changeFailed", code, q);
  }

  void cloudUserFindPassWordSuccess(const Value& id, const Value& q) override { ok("findSuccess", id, q); }
  void cloudUserFindPassWordNetWorkError(const std::string& e, int op, const Value& q) override {
    net("findPassWord", e, op, q);
  }
  void cloudUserGetVerifyCodeSuccess(const Value& phone, const Value& q) override {
    ok("codeSent", phone, q);
  }
  void cloudUserGetVerifyCodeNetWorkError(const std::string& e, int op, const Value& q) override {
    net("code", e, op, q);
  }
  void cloudUserVerifyCodeSuccess(const Value& phone, const Value& q) override {
    ok("codeAccepted", phone, q);
  }
  void cloudUserVerifyCodeFailed(const std::string& code, const Value& q) override {
    failed("codeRefused", code, q);
  }
  void cloudUserFastVerifySuccess(const Value& returned, const Value& q) override {
    // Only the ID field of the returned value is logged.
    ok("fastVerified", returned["ID"], q);
  }

 private:
  void push(std::string line) {
    // Counts a callback made off the main run loop's thread but still logs it. The order stays
    // complete, and a test checks the counter separately.
    if (!platform::RunLoop::main().isMainThread()) ++offMainThread;
    calls.push_back(std::move(line));
  }
  void ok(const char* what, const Value& value, const Value& q) {
    push(std::string(what) + " " + value.description() + " q=" + q.description());
  }
  void failed(const char* what, const std::string& code, const Value& q) {
    push(std::string(what) + " " + code + " q=" + q.description());
  }
  // Example: net("download", "102", 4, q) with q describing as 7 gives "downloadNetWorkError 102
  // op=4 q=7".
  void net(const char* what, const std::string& errorType, int op, const Value& q) {
    push(std::string(what) + "NetWorkError " + errorType + " op=" + std::to_string(op) +
         " q=" + q.description());
  }
};

}  // namespace nxtest
