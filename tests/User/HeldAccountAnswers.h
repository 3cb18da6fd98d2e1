#pragma once
// The cloud's answers as HTTPS brings them from the loopback cloud, but those of the operations a test holds
// wait until the test hands them on: a late answer is placed where the test wants it among what the person
// does. Operations are told by the word of their address and the queue number of their form, read off the
// wire as the cloud reads them. As with HTTPS, a call the application cancelled is answered never: its
// answer, held or not, is not handed on.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Cloud4Function/transport/CloudTransport.h"
#include "Cloud4Function/transport/HttpCloudTransport.h"

namespace accounttest {

class HeldAccountAnswers : public CloudTransport {
 public:
  // The operation's word ("verify", "user_download" ...) and the queue number it was sent with.
  using Operation = std::pair<std::string, std::string>;

  void hold(const std::string& word, const std::string& queue) { held_[{word, queue}]; }
  // Whether an answer to the operation has come and waits for a call still open.
  bool waiting(const std::string& word, const std::string& queue) const {
    auto found = held_.find({word, queue});
    return found != held_.end() && std::ranges::any_of(found->second, [](const HeldAnswer& answer) {
             return !answer.call->cancelled;
           });
  }
  // Hands on the answers waiting for the operation, in the order they came; it is held no longer.
  void handOn(const std::string& word, const std::string& queue) {
    auto found = held_.find({word, queue});
    if (found == held_.end()) return;
    std::vector<HeldAnswer> answers = std::move(found->second);
    held_.erase(found);
    for (const HeldAnswer& answer : answers)
      if (!answer.call->cancelled) answer.completion(answer.result);
  }
  // Hands on the first answer that came for the operation; those after it stay held.
  void handOnFirst(const std::string& word, const std::string& queue) {
    auto found = held_.find({word, queue});
    if (found == held_.end() || found->second.empty()) return;
    HeldAnswer first = std::move(found->second.front());
    found->second.erase(found->second.begin());
    if (!first.call->cancelled) first.completion(first.result);
  }
  // The bodies of every answer to the operation, held or not, as they came.
  std::vector<std::string> bodies(const std::string& word, const std::string& queue) const {
    auto found = bodies_.find({word, queue});
    return found == bodies_.end() ? std::vector<std::string>{} : found->second;
  }

  std::shared_ptr<CloudTransportCall> send(CloudTransportRequest request, Completion completion) override {
    Operation operation{wordOf(request.url), field(request.body, "QueueNum")};
    auto call = std::make_shared<HeldCall>();
    call->https = https_->send(std::move(request),
                               [this, operation, completion, call](const CloudTransportResult& result) {
                                 bodies_[operation].push_back(result.body);
                                 auto held = held_.find(operation);
                                 if (held == held_.end()) {
                                   completion(result);
                                 } else {
                                   held->second.push_back({call, completion, result});
                                 }
                               });
    return call;
  }

 private:
  // Cancelled before its answer came, the HTTPS call hands on nothing; once its answer is held, this does.
  struct HeldCall : CloudTransportCall {
    void cancel() override {
      cancelled = true;
      https->cancel();
    }
    std::shared_ptr<CloudTransportCall> https;
    bool cancelled = false;
  };
  struct HeldAnswer {
    std::shared_ptr<HeldCall> call;
    Completion completion;
    CloudTransportResult result;
  };

  // ".../group/word.suffix"
  static std::string wordOf(const std::string& url) {
    std::string last = url.substr(url.rfind('/') + 1);
    return last.substr(0, last.find('.'));
  }
  static std::string field(const std::string& body, const std::string& key) {
    std::string form = "&" + body + "&";
    std::size_t at = form.find("&" + key + "=");
    if (at == std::string::npos) return "";
    at += key.size() + 2;
    return form.substr(at, form.find('&', at) - at);
  }

  std::shared_ptr<CloudTransport> https_ = std::make_shared<HttpCloudTransport>();
  std::map<Operation, std::vector<HeldAnswer>> held_;
  std::map<Operation, std::vector<std::string>> bodies_;
};

}  // namespace accounttest
