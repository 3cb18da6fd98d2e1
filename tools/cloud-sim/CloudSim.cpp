#include "tools/cloud-sim/CloudSim.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

#include "tools/cloud-sim/SimArticlePages.h"
#include "tools/cloud-sim/SimDoctorQuestions.h"
#include "tools/cloud-sim/SimOperations.h"
#include "tools/cloud-sim/SimStore.h"

namespace cloudsim {
namespace {

// A Stall fault waits at most this long for releaseStalls; after a release or the timeout the
// request goes on to its normal answer.
constexpr double kLongestStallSeconds = 120;
// Replies are not compressed: the server's compressor would cost more than the whole operation on loopback.
constexpr const char* kJsonType = "application/json; charset=utf-8";

// Served with status 500 by the HtmlError fault, so a client that expects JSON gets HTML.
const char* const kErrorPage =
    "<!DOCTYPE html><html><head><title>500 Internal Server Error</title></head>"
    "<body><h1>Internal Server Error</h1></body></html>";

// Ends the connections the server accepted, so that its workers need not wait out a client's kept
// connection before the server can stop: they are the sockets of the process whose own port is the
// server's, other than the one it listened on.
void endAcceptedConnections(int port, int listening) {
  // Passing the error code means a missing /proc leaves the loop empty instead of throwing.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    int fd = -1;
    try {
      // Entries whose names are not numbers are skipped.
      fd = std::stoi(entry.path().filename().string());
    } catch (...) {
      continue;
    }
    sockaddr_in local{}, peer{};
    socklen_t localLength = sizeof local, peerLength = sizeof peer;
    // Skipped: the listening socket, anything not IPv4, a socket on another local port, and one
    // with no peer, that is, not connected.
    if (fd == listening || ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
        local.sin_family != AF_INET || ntohs(local.sin_port) != port ||
        ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
      continue;
    ::shutdown(fd, SHUT_RDWR);
  }
}

// The port is this server's alone: the library's default (SO_REUSEPORT) would let a second server listen on
// it beside this one, the kernel sharing the connections between them. An address whose last connections
// are still closing can be taken again at once.
void listenAlone(socket_t socket) {
  int yes = 1;
  ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

constexpr std::size_t kKeptRequests = 100000;
constexpr time_t kKeptIdleSeconds = 5;
constexpr std::size_t kWorkers = 32;

}  // namespace

// The operations are registered here, before start, so the handlers find them from the first
// request on.
CloudSim::CloudSim(CloudSimOptions options)
    : options_(std::move(options)),
      store_(std::make_unique<SimStore>(options_.dataDirectory, options_.tokenLifetimeSeconds)),
      operations_(std::make_unique<SimOperations>()),
      weChat_(std::make_unique<SimWeChat>(options_.weChatAppId, options_.weChatAppSecret)),
      twitter_(options_.twitterConsumerKey, options_.twitterConsumerSecret) {
  registerSimOperations(*operations_);
}

// If the server never started, stop only sets the flag and wakes any waiters.
CloudSim::~CloudSim() {
  stop();
}

// On false, startFailure_ tells a bad certificate or key apart from a port that could not be
// bound.
bool CloudSim::start() {
  auto server = std::make_unique<httplib::SSLServer>(options_.certificate.c_str(), options_.key.c_str());
  if (!server->is_valid()) {
    startFailure_ = CloudSimStartFailure::certificate;
    return false;
  }
  // Replies are small: without this each one waits for the client's delayed acknowledgement.
  server->set_tcp_nodelay(true);
  // A client keeps its connection for as many requests as it likes, while it is not idle for longer than
  // servers commonly allow. Each kept connection holds a worker while it waits, so there are enough of them
  // for the clients' kept connections and the new ones beside.
  server->set_keep_alive_max_count(kKeptRequests);
  server->set_keep_alive_timeout(kKeptIdleSeconds);
  server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  // This first callback also records the socket it is given. listening_ is needed later to raise
  // the backlog and to spare the listening socket in endAcceptedConnections.
  server->set_socket_options([this](socket_t socket) {
    listenAlone(socket);
    listening_ = socket;
  });
  server_ = std::move(server);
  // The body is read here rather than by the library, which refuses forms above 8 KB: a form carries a
  // portrait as Base64 text, and a batch of readings easily has more.
  server_->Post(R"(/([^/]+)/(.+)\.(htm|ashx))",
                [this](const httplib::Request& request, httplib::Response& response,
                       const httplib::ContentReader& reader) {
                  std::string body;
                  // Returning true keeps the reader going until the whole body has arrived.
                  reader([&body](const char* data, std::size_t length) {
                    body.append(data, length);
                    return true;
                  });
                  handleOperation(request, body, response);
                });
  server_->Get(R"(/([^/]+)/lookup)", [this](const httplib::Request& request, httplib::Response& response) {
    handleStoreLookup(request, response);
  });
  // The search order is pictures put by putPicture, then a stored portrait as PNG, then an article
  // picture drawn as SVG, else 404. The lock is held through all three lookups.
  server_->Get(R"(/pictures/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    auto found = pictures_.find(request.matches[1]);
    if (found != pictures_.end()) {
      response.set_content(found->second.first, found->second.second.c_str());
    } else if (std::optional<std::string> portrait = store_->portrait(request.matches[1])) {
      response.set_content(*portrait, "image/png");
    } else if (auto drawn = articlePicture(*store_, url(), request.matches[1])) {
      response.set_content(*drawn, "image/svg+xml");
    } else {
      response.status = 404;
    }
  });
  server_->Get(R"(/articles/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
    handleArticlePage(request, response);
  });
  serveOtherRoutes();
  serveTwitter();
  // Port 0 lets the library pick a free port. A fixed port that fails to bind gives -1, so both
  // cases end in the port failure below.
  port_ = options_.port == 0 ? server_->bind_to_any_port("127.0.0.1")
                             : (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
  if (port_ <= 0) {
    startFailure_ = CloudSimStartFailure::port;
    return false;
  }
  // From here on the callback no longer records the socket, so listening_ keeps the one that was
  // bound.
  server_->set_socket_options(listenAlone);
  // The library listens with a backlog of 5: a burst of connections (the push messages of an accepted
  // batch) overflows it, and every handshake the kernel drops waits a second for its retry.
  ::listen(listening_, SOMAXCONN);
  // start waits until the loop runs, so a caller's first request cannot come before the server
  // listens.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
  return true;
}

// The flag is set and waiters woken before the server stops. Without that, a handler held in hold
// could delay the join by up to kLongestStallSeconds.
void CloudSim::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) {
    server_->stop();
    // shutdown, not close: a worker blocked on a kept connection sees it end and lets go, and the
    // descriptor stays with its owner.
    endAcceptedConnections(port_, listening_);
    thread_.join();
  }
}

std::string CloudSim::url(const std::string& host) const {
  return "https://" + host + ":" + std::to_string(port_);
}

// Copies are appended and taken from the front. script(w, A, 2) followed by script(w, B, 1)
// answers A, A, then B.
void CloudSim::script(const std::string& word, SimFault fault, int times) {
  std::lock_guard lock(mutex_);
  std::vector<SimFault>& queued = faults_[word];
  queued.insert(queued.end(), static_cast<std::size_t>(times), fault);
}

// This key is tried before the word alone, so a queue's fault wins over a fault for the word.
void CloudSim::scriptQueue(const std::string& word, const std::string& queueNum, SimFault fault, int times) {
  script(word + "?QueueNum=" + queueNum, std::move(fault), times);
}

// A counter, not a flag: each hold that began before this call wakes, while holds that begin later
// wait for the next release.
void CloudSim::releaseStalls() {
  {
    std::lock_guard lock(mutex_);
    ++releases_;
  }
  changed_.notify_all();
}

// Returns a copy taken under the lock, so callers read it without holding mutex_.
std::vector<SimRecordedRequest> CloudSim::requests() const {
  std::lock_guard lock(mutex_);
  return recorded_;
}

std::vector<SimRecordedRequest> CloudSim::requestsFor(const std::string& word) const {
  std::vector<SimRecordedRequest> matching;
  for (SimRecordedRequest& request : requests())
    if (request.word == word) matching.push_back(std::move(request));
  return matching;
}

void CloudSim::putPicture(const std::string& name, std::string bytes, std::string contentType) {
  std::lock_guard lock(mutex_);
  pictures_[name] = {std::move(bytes), std::move(contentType)};
}

// Pops the front fault. An emptied list stays in the map and simply answers false.
bool CloudSim::takeFault(const std::string& key, SimFault& fault) {
  std::lock_guard lock(mutex_);
  auto found = faults_.find(key);
  if (found == faults_.end() || found->second.empty()) return false;
  fault = found->second.front();
  found->second.erase(found->second.begin());
  return true;
}

// Returns false only when the server is stopping. A hold without untilReleased ignores releases
// and ends early only on stop.
bool CloudSim::hold(double seconds, bool untilReleased) {
  std::unique_lock lock(mutex_);
  std::uint64_t releasesBefore = releases_;
  changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                    [&] { return stopping_ || (untilReleased && releases_ != releasesBefore); });
  return !stopping_;
}

void CloudSim::record(const SimRecordedRequest& request) {
  std::lock_guard lock(mutex_);
  recorded_.push_back(request);
}

// True means the response is final. With no QueueNum the first key tried is "word?QueueNum=" with
// an empty queue.
bool CloudSim::answerFault(const SimRecordedRequest& recorded, httplib::Response& response) {
  auto queueNum = recorded.form.find("QueueNum");
  std::string queue = queueNum == recorded.form.end() ? "" : queueNum->second;
  SimFault fault;
  if (!takeFault(recorded.word + "?QueueNum=" + queue, fault) && !takeFault(recorded.word, fault))
    return false;
  switch (fault.kind) {
    case SimFault::Kind::Reply:
      response.set_content(renderReply(fault.reply, queue), kJsonType);
      return true;
    case SimFault::Kind::Stall:
      // After a release or the timeout this gives false, and the normal answer follows; on stop it
      // gives true with nothing set.
      return !hold(kLongestStallSeconds, true);
    case SimFault::Kind::CloseConnection: {
      std::string half = renderReply(SimReply::success(), queue);
      std::size_t length = half.size();
      half.resize(length / 2);
      // The full length is announced but only half is written, and returning false ends the
      // connection mid-body. A 40-byte reply announces 40 bytes and sends 20.
      response.set_content_provider(length, kJsonType,
                                    [half](std::size_t, std::size_t, httplib::DataSink& sink) {
                                      sink.write(half.data(), half.size());
                                      return false;
                                    });
      return true;
    }
    case SimFault::Kind::HtmlError:
      response.status = 500;
      response.set_content(kErrorPage, "text/html");
      return true;
    // Comes with the default status 200, so only the body tells the client something is wrong.
    case SimFault::Kind::NotJson:
      response.set_content("Service temporarily unavailable", "text/plain");
      return true;
    case SimFault::Kind::Slow:
      return !hold(fault.seconds, false);
  }
  return false;
}

void CloudSim::handleOperation(const httplib::Request& request, const std::string& body,
                               httplib::Response& response) {
  // Recorded before faults are consulted, so tests see requests that were answered with a fault
  // too.
  SimRecordedRequest recorded{request.matches[1], request.matches[2], decodeForm(body), body};
  record(recorded);
  if (answerFault(recorded, response)) return;

  const SimOperation* operation = operations_->find(recorded.group, recorded.word);
  if (!operation) {
    response.status = 404;
    response.set_content("<html><body><h1>Not Found</h1></body></html>", "text/html");
    return;
  }
  SimContext context{*store_, url(), appStore_, options_.log};
  // operator[] gives an empty QueueNum when the form has none, and only this local copy changes,
  // since it was recorded already.
  response.set_content(renderReply((*operation)(recorded.form, context), recorded.form["QueueNum"]),
                       kJsonType);
}

void CloudSim::handleStoreLookup(const httplib::Request& request, httplib::Response& response) {
  // The group comes from the path and the word is always "lookup"; query parameters stand in for
  // the form.
  SimRecordedRequest recorded{request.matches[1], "lookup", {}};
  for (const auto& [name, value] : request.params) recorded.form.emplace(name, value);
  record(recorded);
  if (answerFault(recorded, response)) return;
  response.set_content(appStore_.lookup(request.params), "text/javascript; charset=utf-8");
}

void CloudSim::handleArticlePage(const httplib::Request& request, httplib::Response& response) {
  // The word is the article name from the path, so a fault can be scripted for a single article.
  SimRecordedRequest recorded{"articles", request.matches[1], {}};
  for (const auto& [name, value] : request.params) recorded.form.emplace(name, value);
  record(recorded);
  if (answerFault(recorded, response)) return;
  std::optional<std::string> page = articlePage(*store_, url(), recorded.word);
  if (!page) {
    response.status = 404;
    response.set_content("<html><head><title>404</title></head><body>Not Found</body></html>", "text/html");
    return;
  }
  response.set_content(*page, "text/html; charset=utf-8");
}

void CloudSim::serveOtherRoutes() {
  // Binds a path to a SimWeChat member function, recorded under group "sns" so faults reach it
  // like any operation.
  auto serve = [this](const char* path, const char* word,
                      nlohmann::json (SimWeChat::*answer)(const SimForm&)) {
    server_->Get(path, [this, word, answer](const httplib::Request& request, httplib::Response& response) {
      SimForm query;
      for (const auto& [key, value] : request.params) query.emplace(key, value);
      SimRecordedRequest recorded{"sns", word, std::move(query)};
      record(recorded);
      if (answerFault(recorded, response)) return;
      response.set_content(((*weChat_).*answer)(recorded.form).dump(), "application/json");
    });
  };
  serve("/sns/oauth2/access_token", "access_token", &SimWeChat::accessToken);
  serve("/sns/userinfo", "userinfo", &SimWeChat::userInfo);
  server_->Get(kDoctorQuestionsPath, [this](const httplib::Request&, httplib::Response& response) {
    // A fixed group and word let this page take scripted faults like an operation.
    SimRecordedRequest recorded{"ka10mh5", "nX_DoctorQuestions", {}};
    record(recorded);
    if (answerFault(recorded, response)) return;
    response.set_content(doctorQuestionsPage(), "text/html; charset=utf-8");
  });
  // The simulator's own window on the SMS it would have sent, for drivers that run outside the tests.
  server_->Get(R"(/sim/sms/([0-9]+))", [this](const httplib::Request& request, httplib::Response& response) {
    // This route is neither recorded nor open to faults.
    std::optional<std::string> code = store_->verifyCode(request.matches[1]);
    if (!code) {
      response.status = 404;
      return;
    }
    response.set_content(nlohmann::json{{"code", *code}}.dump(), "application/json");
  });
  // Neither recorded nor open to faults. A missing openid becomes empty, while the other fields
  // stay absent.
  server_->Post("/sns/sim/authorize", [this](const httplib::Request& request, httplib::Response& response) {
    SimForm form = decodeForm(request.body);
    auto optional = [&form](const char* key) -> std::optional<std::string> {
      auto found = form.find(key);
      return found == form.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    SimWeChatUser user{optional("openid").value_or(""), optional("unionid"), optional("nickname"),
                       optional("headimgurl")};
    nlohmann::json answer = {{"code", weChat_->grantCode(optional("appid").value_or(""), user)}};
    response.set_content(answer.dump(), "application/json");
  });
}

void CloudSim::serveTwitter() {
  server_->Get("/oauth/request_token", [this](const httplib::Request& request, httplib::Response& response) {
    std::string host = request.get_header_value("Host");
    // With ":443" stripped and the host lower-cased, the base URL is rebuilt in the form the
    // client signed.
    if (host.ends_with(":443")) host.resize(host.size() - 4);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The path as it was sent, still encoded, as the client signed it.
    std::string path = request.target.substr(0, request.target.find('?'));
    SimOAuthRequest signedRequest{request.method,
                                  "https://" + host + path,
                                  {},
                                  oauthHeaderParameters(request.get_header_value("Authorization"))};
    for (const auto& [name, value] : request.params) signedRequest.query.emplace_back(name, value);
    // The recorded form holds the protocol parameters taken from the Authorization header.
    SimRecordedRequest recorded{"oauth", "request_token", signedRequest.protocol};
    record(recorded);
    if (answerFault(recorded, response)) return;
    SimOAuthAnswer answer = twitter_.requestToken(signedRequest);
    response.status = answer.status;
    response.set_content(answer.body, "application/x-www-form-urlencoded");
  });
}

}  // namespace cloudsim
