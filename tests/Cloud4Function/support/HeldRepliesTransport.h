#pragma once
// The application's HTTPS transport, holding back the replies of one operation until the test lets each go:
// the cloud has answered, the client has not heard yet. So a test puts a slow cloud's answers in the order
// it wants, on the virtual clock. A held reply whose request the client gave up (its time limit) is never
// delivered.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Cloud4Function/transport/HttpCloudTransport.h"

namespace nxtest {

class HeldRepliesTransport : public HttpCloudTransport {
 public:
  // Holds the replies of the operation `word` ("user_download").
  static std::shared_ptr<HeldRepliesTransport> install(const std::string& word) {
    auto transport = std::make_shared<HeldRepliesTransport>(word);
    CloudTransport::install(transport);
    return transport;
  }

  explicit HeldRepliesTransport(const std::string& word) : path_("/" + word + ".") {}

  std::shared_ptr<CloudTransportCall> send(CloudTransportRequest request, Completion completion) override {
    if (request.url.find(path_) == std::string::npos)
      return HttpCloudTransport::send(std::move(request), std::move(completion));
    auto call = std::make_shared<HeldCall>();
    call->completion = std::move(completion);
    // The transfer holds its call weakly: the client holds the call, and a call that held its transfer's
    // holder would never be freed.
    call->transfer = HttpCloudTransport::send(
        std::move(request), [weak = std::weak_ptr<HeldCall>(call)](const CloudTransportResult& result) {
          if (auto held = weak.lock()) held->result = result;
        });
    held_.push_back(call);
    return call;
  }

  std::size_t heldCount() const { return held_.size(); }

  // Hands the client the reply of the held request `index` (in the order they were sent).
  void release(std::size_t index) {
    ASSERT_LT(index, held_.size());
    HeldCall& call = *held_[index];
    ASSERT_TRUE(call.result) << "the cloud has not answered request " << index;
    if (call.completion) std::exchange(call.completion, nullptr)(*call.result);
  }

 private:
  struct HeldCall : CloudTransportCall {
    // Lets go of the client's completion, as a real call does once it ends, so nothing the client holds
    // is kept alive by a reply nobody will hear.
    void cancel() override {
      completion = nullptr;
      if (transfer) transfer->cancel();
    }
    std::shared_ptr<CloudTransportCall> transfer;
    Completion completion;
    std::optional<CloudTransportResult> result;
  };

  std::string path_;
  std::vector<std::shared_ptr<HeldCall>> held_;
};

}  // namespace nxtest
