#pragma once
// The maker's cloud, simulated: an HTTPS server on 127.0.0.1 that answers the operations the application
// calls (form POSTs to /<group>/<word>.htm or .ashx, JSON envelopes back) from its own SQLite file. It runs
// as the program cloud-sim or inside a test; it records every request, can be told per operation word to
// answer differently for a while (SimFault), and serves pictures put on it under /pictures/ and the published
// articles' pages under /articles/ (recorded with the group "articles"). It also serves
// WeChat's OAuth API (SimWeChat) under /sns/ and Twitter's request-token endpoint (SimTwitter) under
// /oauth/, for a second host name of the same server, and answers the application store's lookup (GET
// /<country>/lookup, recorded with the word "lookup", the country as its group and the query as its form).

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/cloud-sim/SimFault.h"
#include "tools/cloud-sim/SimForm.h"
#include "tools/cloud-sim/appstore/SimAppStore.h"
#include "tools/cloud-sim/twitter/SimTwitter.h"
#include "tools/cloud-sim/wechat/SimWeChat.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace cloudsim {

class SimStore;
class SimOperations;

struct CloudSimOptions {
  std::filesystem::path dataDirectory;
  // 0 for any free port.
  int port = 0;
  // PEM certificate chain and key of the server.
  std::filesystem::path certificate;
  std::filesystem::path key;
  std::int64_t tokenLifetimeSeconds = 7200;
  // The application as WeChat knows it.
  std::string weChatAppId = "wx5b0e91d4c27f68a3";
  std::string weChatAppSecret = "5a1e7c9d3f0b8264e9c2b6a0d3f41e38";
  // The application as Twitter knows it.
  std::string twitterConsumerKey = "gHmGwrxSfBebauIwSsNHHP";
  std::string twitterConsumerSecret = "kANVYxNdX6WB2TMDyR9FthCSBWabH5oZWGiaVqBTO";
  // Told one line for each batch of readings stored and for each SMS it would send (the program prints them).
  std::function<void(const std::string&)> log = nullptr;
};

struct SimRecordedRequest {
  std::string group;
  std::string word;
  SimForm form;
  // The body as it came, for operations posted as a form.
  std::string body = {};
};

enum class CloudSimStartFailure { none, certificate, port };

class CloudSim {
 public:
  explicit CloudSim(CloudSimOptions options);
  ~CloudSim();
  CloudSim(const CloudSim&) = delete;
  CloudSim& operator=(const CloudSim&) = delete;

  // False when the port could not be bound or the certificate not read; startFailure() says which.
  bool start();
  CloudSimStartFailure startFailure() const { return startFailure_; }
  void stop();
  int port() const { return port_; }
  // "https://127.0.0.1:<port>", or with another host name that resolves to loopback.
  std::string url(const std::string& host = "127.0.0.1") const;

  // The next `times` requests of the operation word get `fault`.
  void script(const std::string& word, SimFault fault, int times = 1);
  // The same for requests of the word that carry this "QueueNum" only; they take these before the word's.
  void scriptQueue(const std::string& word, const std::string& queueNum, SimFault fault, int times = 1);
  // Lets every stalled request go on (answered normally).
  void releaseStalls();

  std::vector<SimRecordedRequest> requests() const;
  std::vector<SimRecordedRequest> requestsFor(const std::string& word) const;

  // Serves `bytes` at url() + "/pictures/<name>".
  void putPicture(const std::string& name, std::string bytes, std::string contentType);

  SimStore& store() { return *store_; }
  SimWeChat& weChat() { return *weChat_; }
  SimAppStore& appStore() { return appStore_; }

 private:
  void handleOperation(const httplib::Request& request, const std::string& body, httplib::Response& response);
  void handleStoreLookup(const httplib::Request& request, httplib::Response& response);
  // An article's web page; recorded as group "articles" with the page's name as word and its query as form.
  void handleArticlePage(const httplib::Request& request, httplib::Response& response);
  // Beside the operations: WeChat's API, GET "/sns/oauth2/access_token" and "/sns/userinfo" (recorded as
  // group "sns" with the query as the form), and the WeChat application's agreement that hands out a code
  // (POST
  // "/sns/sim/authorize" with "appid", "openid" and the optional "unionid", "nickname", "headimgurl"); and
  // the SMS code last sent to a number (GET "/sim/sms/<number>").
  void serveOtherRoutes();
  // Twitter's GET "/oauth/request_token", recorded as group "oauth" with the Authorization header's
  // parameters as the form.
  void serveTwitter();
  void record(const SimRecordedRequest& request);
  // Answers with the next scripted fault of the word: true when the answer is complete (or the simulator
  // is stopping), false when the operation's own answer follows.
  bool answerFault(const SimRecordedRequest& request, httplib::Response& response);
  bool takeFault(const std::string& key, SimFault& fault);
  // Waits until released or stopping, at most `seconds`; answers false when the simulator is stopping.
  bool hold(double seconds, bool untilReleased);

  CloudSimOptions options_;
  std::unique_ptr<SimStore> store_;
  std::unique_ptr<SimOperations> operations_;
  std::unique_ptr<SimWeChat> weChat_;
  SimTwitter twitter_;
  SimAppStore appStore_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  CloudSimStartFailure startFailure_ = CloudSimStartFailure::none;
  int listening_ = -1;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::uint64_t releases_ = 0;
  std::map<std::string, std::vector<SimFault>> faults_;
  std::vector<SimRecordedRequest> recorded_;
  std::map<std::string, std::pair<std::string, std::string>> pictures_;
};

}  // namespace cloudsim
