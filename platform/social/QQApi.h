#pragma once
// The QQ client library, as a stand-in. Creating its authorisation object (QQAuthorization) registers the
// application's QQ id; a send hands a message (text, picture, or a news item with a link) to the QQ
// application, for a chat or for QZone, and answers at once with a result code. Nothing leaves the machine:
// whether QQ is installed and supports the interface, and the code a send answers, are settings that tests
// and the demo script; every message handed over is recorded. A message QQ takes (the code is success) it
// says on standard output (platform/foundation/Outbox.h); the phone switches to QQ, and after the person's
// moment there QQ hands control back with a URL of the application's QQ scheme. Main thread only.

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace social {

// Result codes of a send.
inline constexpr int kQQSendSucceeded = 0;
inline constexpr int kQQSendFailed = -1;
inline constexpr int kQQNotInstalled = 1;
inline constexpr int kQQApiNotSupported = 2;
inline constexpr int kQQMessageTypeInvalid = 3;
inline constexpr int kQQMessageContentNull = 4;
inline constexpr int kQQMessageContentInvalid = 5;
inline constexpr int kQQAppNotRegistered = 6;
inline constexpr int kQZoneRefusesTextAlone = 10000;
inline constexpr int kQZoneRefusesPictureAlone = 10001;

struct QQMessage {
  enum class Kind { Text, Image, News };
  Kind kind = Kind::Text;
  std::string text;            // a text message
  platform::Data data;         // a picture's bytes
  platform::Data previewData;  // a picture's or a news item's preview
  std::string title;
  std::string description;
  std::string url;  // a news item's link
};

struct QQSend {
  QQMessage message;
  bool toQZone = false;
};

// QQ's answer to a send, handed back by the QQ application.
struct QQResponse {
  int result = 0;
};

class QQResponder {
 public:
  virtual ~QQResponder() = default;
  virtual void onResp(const QQResponse& response) = 0;
};

class QQApi {
 public:
  static QQApi& shared();

  bool isQQInstalled() const { return installed_; }
  void setQQInstalled(bool installed) { installed_ = installed; }
  bool isQQSupportApi() const { return supportsApi_; }
  void setQQSupportApi(bool supports) { supportsApi_ = supports; }
  // Where the QQ application can be installed from.
  static std::string getQQInstallUrl();

  void registerApp(const std::string& appId) { appId_ = appId; }
  const std::string& appId() const { return appId_; }

  // Hand a message to a QQ chat or to QZone. Not installed, not supporting the interface or no registered
  // id answer their own codes and hand nothing over; otherwise the message is recorded and the scripted code
  // answers.
  int sendReq(const QQMessage& message);
  int SendReqToQZone(const QQMessage& message);
  // The code a send that reaches QQ answers (success unless a test says otherwise).
  void setSendResult(int code) { sendResult_ = code; }
  const std::vector<QQSend>& sent() const { return sent_; }

 private:
  int send(const QQMessage& message, bool toQZone);
  void takeMessage(const QQMessage& message, bool toQZone) const;
  std::string appId_;
  bool installed_ = true;
  bool supportsApi_ = true;
  int sendResult_ = kQQSendSucceeded;
  std::vector<QQSend> sent_;
};

}  // namespace social
