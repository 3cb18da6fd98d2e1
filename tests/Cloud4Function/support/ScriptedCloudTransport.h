#pragma once
// A cloud transport for unit tests: it records every request and answers each from a script, per operation
// word, on the virtual clock: a reply body after a delay, a connection code, or never (a stall). A request
// with nothing scripted for it fails the test and is never answered.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Cloud4Function/transport/CloudTransport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextCoding.h"

namespace nxtest {

class ScriptedCloudTransport : public CloudTransport {
 public:
  struct Answer {
    std::string body;
    int errorCode = 0;
    double delay = 0;
    bool never = false;
  };
  static Answer reply(std::string body, double delay = 0) { return {std::move(body), 0, delay, false}; }
  static Answer failure(int connectionCode) { return {"", connectionCode, 0, false}; }
  static Answer never() { return {"", 0, 0, true}; }

  struct Sent {
    std::string url;
    std::string body;
    // The decoded value of a form field ("" when absent).
    std::string field(const std::string& key) const {
      std::string prefix = key + "=";
      std::size_t start = 0;
      while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        std::string_view pair(body.data() + start, (end == std::string::npos ? body.size() : end) - start);
        if (pair.starts_with(prefix))
          return platform::percentDecode(pair.substr(prefix.size())).value_or("?");
        if (end == std::string::npos) break;
        start = end + 1;
      }
      return "";
    }
  };

  static std::shared_ptr<ScriptedCloudTransport> install() {
    auto transport = std::make_shared<ScriptedCloudTransport>();
    CloudTransport::install(transport);
    return transport;
  }

  // The next `times` requests whose URL ends in "/<word>.htm" (or .ashx) get `answer`.
  void script(const std::string& word, Answer answer, int times = 1) {
    auto& queued = answers_[word];
    queued.insert(queued.end(), static_cast<std::size_t>(times), answer);
  }

  std::vector<Sent> sentTo(const std::string& word) const {
    std::vector<Sent> matching;
    for (const Sent& request : sent)
      if (wordOf(request.url) == word) matching.push_back(request);
    return matching;
  }

  std::shared_ptr<CloudTransportCall> send(CloudTransportRequest request, Completion completion) override {
    auto call = std::make_shared<Call>();
    sent.push_back({request.url, request.body});
    std::string word = wordOf(request.url);
    auto& queued = answers_[word];
    if (queued.empty()) {
      ADD_FAILURE() << "no answer scripted for " << request.url;
      return call;
    }
    Answer answer = queued.front();
    queued.erase(queued.begin());
    // "$QueueNum" in a scripted body echoes the request's own queue number, as the cloud does.
    if (std::size_t at = answer.body.find("$QueueNum"); at != std::string::npos)
      answer.body.replace(at, 9, sent.back().field("QueueNum"));
    if (answer.never) return call;
    platform::RunLoop::main().postAfter(answer.delay, [call, answer, completion] {
      if (call->cancelled) return;
      CloudTransportResult result;
      result.errorCode = answer.errorCode;
      result.status = answer.errorCode ? 0 : 200;
      result.body = answer.body;
      completion(result);
    });
    return call;
  }

  std::vector<Sent> sent;

 private:
  struct Call : CloudTransportCall {
    void cancel() override { cancelled = true; }
    bool cancelled = false;
  };

  static std::string wordOf(const std::string& url) {
    std::string path = url.substr(0, url.rfind('.'));
    return path.substr(path.rfind('/') + 1);
  }

  std::map<std::string, std::vector<Answer>> answers_;
};

}  // namespace nxtest
