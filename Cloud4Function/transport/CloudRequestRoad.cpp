/*
 * Runs each cloud request as a RoadRun that lives only through shared pointers held by its
 * callbacks. build makes the body off the main thread, then open starts a timer and the transport
 * call. Whichever of timeOut, arrived or fail comes first sets answered_, so later arrivals are
 * dropped.
 */
#include "Cloud4Function/transport/CloudRequestRoad.h"

#include <memory>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/CloudTransport.h"
#include "Cloud4Function/transport/OffMainThread.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"

namespace {

constexpr double kDefaultTimeLimitSeconds = 60;

bool opensAsURL(const std::string& url) {
  return url.starts_with("https://") || url.starts_with("http://");
}

// One request in flight: its timer, its transport call and whether it has been answered.
class RoadRun : public std::enable_shared_from_this<RoadRun> {
 public:
  explicit RoadRun(CloudRoadRequest request) : request_(std::move(request)) {}

  void build() {
    runOffMainThread([run = shared_from_this()] {
      std::string body = run->request_.buildBody ? run->request_.buildBody() : std::string();
      platform::dispatchMain([run, body = std::move(body)]() mutable { run->open(std::move(body)); });
    });
  }

 private:
  void open(std::string body) {
    Cloud4CommonToolClass::cloudLog(request_.url);
    // An unusable URL fails before any timer or transport call exists.
    if (!opensAsURL(request_.url)) {
      fail(CloudConnectionCode::kBadURL);
      return;
    }
    double limit = cloudRequestTimeLimit();
    // The timer holds the request until it is answered, whatever the transport does with its call.
    timer_ = platform::RunLoop::main().scheduleTimer(
        limit, false, [run = shared_from_this()](platform::Timer&) { run->timeOut(); });
    CloudTransportRequest transfer{request_.url, std::move(body), limit};
    call_ = CloudTransport::installed()->send(
        std::move(transfer),
        [run = shared_from_this()](const CloudTransportResult& result) { run->arrived(result); });
  }

  void timeOut() {
    // A reply or failure that came first has already answered, so a late timer does nothing.
    if (answered_) return;
    if (call_) call_->cancel();
    fail(CloudConnectionCode::kRequestTimeOut);
  }

  void arrived(const CloudTransportResult& result) {
    if (answered_) return;
    if (result.errorCode != 0) {
      fail(result.errorCode);
      return;
    }
    // Marked answered before the reply is parsed, so a timer firing during parsing cannot also
    // fail the request.
    answered_ = true;
    stopTimer();
    runOffMainThread([run = shared_from_this(), body = result.body] {
      std::optional<platform::Value> parsed = platform::parseJson(body);
      platform::Value reply = parsed && parsed->isDictionary() ? std::move(*parsed) : platform::Value();
      platform::dispatchMain([run, reply = std::move(reply)]() mutable {
        if (run->request_.replied) run->request_.replied(std::move(reply));
      });
    });
  }

  void fail(int code) {
    answered_ = true;
    stopTimer();
    if (request_.failed) request_.failed(code);
  }

  void stopTimer() {
    // Invalidating releases the timer closure's hold on the run.
    if (timer_) timer_->invalidate();
    timer_.reset();
  }

  CloudRoadRequest request_;
  platform::TimerRef timer_;
  std::shared_ptr<CloudTransportCall> call_;
  bool answered_ = false;
};

}  // namespace

double cloudRequestTimeLimit() {
  double limit =
      platform::Configuration::shared().number("cloud.requestTimeoutSeconds", kDefaultTimeLimitSeconds);
  // A zero or negative configured limit falls back to 60 seconds.
  return limit > 0 ? limit : kDefaultTimeLimitSeconds;
}

void sendOnCloudRoad(CloudRoadRequest request) {
  // The temporary pointer is dropped at once; the queued closures keep the run alive until it is
  // answered.
  std::make_shared<RoadRun>(std::move(request))->build();
}
