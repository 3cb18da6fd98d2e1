#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TransferCounts.h"
#include "tests/net/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

namespace {

using net::HttpClient;
using net::HttpErrorKind;
using net::HttpRequest;
using net::HttpResult;

const std::filesystem::path kCertificates = NX_TEST_CERTIFICATES;
// The redirect that keeps the method and the body.
constexpr int kKeepMethodAndBody = 307;

class ClientTest : public nxtest::TestEnvironment {
 protected:
  // Sends through the main-queue interface and runs the loop until the background work is done.
  std::optional<HttpResult> send(HttpRequest request) {
    std::optional<HttpResult> received;
    HttpClient::shared().send(std::move(request), [&](const HttpResult& result) {
      EXPECT_TRUE(platform::RunLoop::main().isMainThread());
      received = result;
    });
    runUntilIdle();
    return received;
  }
};

class HttpClientTest : public ClientTest {
 protected:
  void SetUp() override {
    nxtest::TestEnvironment::SetUp();
    auto& s = server_.server();
    s.Get("/reading", [](const httplib::Request&, httplib::Response& response) {
      response.set_header("X-Reading", "120/80");
      response.set_content(std::string("\x00\x01\xff", 3), "application/octet-stream");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("no such page", "text/plain");
    });
    s.Get("/moved",
          [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/reading"); });
    s.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
    });
    s.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
      gate_.wait();
      response.set_content("late", "text/plain");
    });
    server_.start();
  }
  void TearDown() override {
    gate_.open();
    // The client lets go of its kept connections first, so the server has none to wait on.
    nxtest::TestEnvironment::TearDown();
    server_.stop();
  }

  nxtest::Gate gate_;
  nxtest::LoopbackHttpServer server_;
};

TEST_F(HttpClientTest, GetsBytesStatusAndHeadersOnTheMainQueue) {
  auto result = send(HttpRequest::get(server_.url("/reading")));
  ASSERT_TRUE(result && result->ok()) << (result && result->error ? result->error->message : "no result");
  EXPECT_EQ(result->response->status, 200);
  EXPECT_EQ(result->response->body, std::string("\x00\x01\xff", 3));
  EXPECT_EQ(result->response->header("x-reading"), "120/80");
  EXPECT_FALSE(result->response->header("X-Absent"));

  auto missing = send(HttpRequest::get(server_.url("/missing")));
  ASSERT_TRUE(missing && missing->ok());
  EXPECT_EQ(missing->response->status, 404);
  EXPECT_EQ(missing->response->body, "no such page");

  auto moved = send(HttpRequest::get(server_.url("/moved")));
  ASSERT_TRUE(moved && moved->ok());
  EXPECT_EQ(moved->response->status, 200);
  EXPECT_EQ(moved->response->url, server_.url("/reading"));
}

TEST_F(HttpClientTest, PostsABodyWithItsContentType) {
  auto result =
      send(HttpRequest::post(server_.url("/echo"), "a=1&b=%E5%BC%A0", "application/x-www-form-urlencoded"));
  ASSERT_TRUE(result && result->ok());
  EXPECT_EQ(result->response->body, "application/x-www-form-urlencoded|a=1&b=%E5%BC%A0");
}

TEST_F(HttpClientTest, FailuresAreReportedByKind) {
  struct Case {
    std::string url;
    HttpErrorKind kind;
  };
  const Case cases[] = {
      {"http://127.0.0.1:1/closed", HttpErrorKind::NoConnection},
      {"ftp://127.0.0.1/file", HttpErrorKind::BadUrl},
      {"file:///etc/passwd", HttpErrorKind::BadUrl},
      {"not a url", HttpErrorKind::BadUrl},
  };
  for (const Case& c : cases) {
    HttpResult result = HttpClient::shared().perform(HttpRequest::get(c.url));
    ASSERT_TRUE(result.error) << c.url;
    EXPECT_EQ(result.error->kind, c.kind) << c.url << ": " << result.error->message;
  }

  HttpRequest slow = HttpRequest::get(server_.url("/held"));
  slow.timeoutSeconds = 0.2;
  HttpResult timedOut = HttpClient::shared().perform(slow);
  ASSERT_TRUE(timedOut.error);
  EXPECT_EQ(timedOut.error->kind, HttpErrorKind::TimedOut);
}

TEST_F(HttpClientTest, CancellingAbortsTheTransferAndDropsTheCompletion) {
  bool called = false;
  auto task = HttpClient::shared().send(HttpRequest::get(server_.url("/held")),
                                        [&](const HttpResult&) { called = true; });
  gate_.awaitArrival();
  task->cancel();
  // The background transfer ends at once although the server still holds its answer.
  runUntilIdle();
  EXPECT_FALSE(called);

  // A blocking transfer cancelled from another thread reports the cancel.
  net::HttpTask blocking;
  std::thread canceller([&] { blocking.cancel(); });
  HttpResult result = HttpClient::shared().perform(HttpRequest::get(server_.url("/held")), &blocking);
  canceller.join();
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->kind, HttpErrorKind::Cancelled);
}

class HttpsClientTest : public ClientTest {
 protected:
  // `routes` adds handlers before the server starts.
  void serve(const char* name, const std::function<void(httplib::Server&)>& routes = {}) {
    server_.emplace(kCertificates / (std::string(name) + ".pem"),
                    kCertificates / (std::string(name) + ".key"));
    server_->server().Get("/", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("secure", "text/plain");
    });
    if (routes) routes(server_->server());
    server_->start();
  }
  std::optional<nxtest::LoopbackHttpServer> server_;
};

TEST_F(HttpsClientTest, TrustsOnlyTheConfiguredAuthorityAndTheRightHost) {
  serve("loopback");
  // Without the test authority the peer is refused.
  HttpResult untrusted = HttpClient::shared().perform(HttpRequest::get(server_->url("/")));
  ASSERT_TRUE(untrusted.error);
  EXPECT_EQ(untrusted.error->kind, HttpErrorKind::SecureConnectionFailed);

  platform::Configuration::shared().set(net::kCABundleSetting, (kCertificates / "ca.pem").string());
  HttpResult trusted = HttpClient::shared().perform(HttpRequest::get(server_->url("/")));
  ASSERT_TRUE(trusted.ok()) << trusted.error->message;
  EXPECT_EQ(trusted.response->body, "secure");
}

TEST_F(HttpsClientTest, RefusesACertificateForAnotherHost) {
  serve("elsewhere");
  platform::Configuration::shared().set(net::kCABundleSetting, (kCertificates / "ca.pem").string());
  HttpResult result = HttpClient::shared().perform(HttpRequest::get(server_->url("/")));
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->kind, HttpErrorKind::SecureConnectionFailed);
}

// Requests to one host go out on the connection the first one made; a connection made beside it (while
// that one is busy) resumes the TLS session instead of a full handshake.
TEST_F(HttpsClientTest, RequestsUseTheKeptConnectionAndANewOneResumesTheSession) {
  struct Seen {
    bool resumed;
    int clientPort;
  };
  std::mutex mutex;
  std::vector<Seen> seen;
  nxtest::Gate gate;
  serve("loopback", [&](httplib::Server& secure) {
    auto note = [&](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex);
      seen.push_back({SSL_session_reused(const_cast<SSL*>(request.ssl)) == 1, request.remote_port});
      response.set_content("ok", "text/plain");
    };
    secure.Get("/session", note);
    secure.Get("/held", [&, note](const httplib::Request& request, httplib::Response& response) {
      gate.wait();
      note(request, response);
    });
  });
  platform::Configuration::shared().set(net::kCABundleSetting, (kCertificates / "ca.pem").string());
  const net::TransferCounts before = net::transferCounts();
  // One through the blocking form, the others from the client's queue: connections cross threads.
  ASSERT_TRUE(HttpClient::shared().perform(HttpRequest::get(server_->url("/session"))).ok());
  for (int request = 0; request < 2; ++request) ASSERT_TRUE(send(HttpRequest::get(server_->url("/session"))));
  EXPECT_EQ(net::transferCounts().connections - before.connections, 1u);

  bool heldAnswered = false;
  HttpClient::shared().send(HttpRequest::get(server_->url("/held")),
                            [&](const HttpResult& result) { heldAnswered = result.ok(); });
  gate.awaitArrival();
  ASSERT_TRUE(HttpClient::shared().perform(HttpRequest::get(server_->url("/session"))).ok());
  gate.open();
  runUntilIdle();
  EXPECT_TRUE(heldAnswered);
  EXPECT_EQ(net::transferCounts().connections - before.connections, 2u);

  std::lock_guard lock(mutex);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_FALSE(seen[0].resumed);
  EXPECT_EQ(seen[1].clientPort, seen[0].clientPort);
  EXPECT_EQ(seen[2].clientPort, seen[0].clientPort);
  // The busy connection carried the held request; the one beside it resumed the session.
  EXPECT_EQ(seen[4].clientPort, seen[0].clientPort);
  EXPECT_NE(seen[3].clientPort, seen[0].clientPort);
  EXPECT_TRUE(seen[3].resumed);
}

// A session agreed under one trust is never resumed under another: the peer is verified again.
TEST_F(HttpsClientTest, AChangedBundleTakesEffectDespiteAResumableSession) {
  serve("loopback");
  const std::filesystem::path bundle = dataDirectory() / "authorities.pem";
  platform::Configuration::shared().set(net::kCABundleSetting, bundle.string());
  struct Step {
    const char* what;
    std::optional<std::filesystem::path> bundleFrom;  // nothing: the system's authorities
    bool trusted;
  };
  const Step steps[] = {
      {"the test authority", kCertificates / "ca.pem", true},
      {"replaced by another authority's certificate", kCertificates / "untrusted.pem", false},
      {"the test authority again", kCertificates / "ca.pem", true},
      {"the system's authorities", std::nullopt, false},
  };
  for (const Step& step : steps) {
    if (step.bundleFrom) {
      // Replaced the way a package manager does it: a new file renamed over the old.
      const std::filesystem::path written = dataDirectory() / "authorities.new";
      std::filesystem::copy_file(*step.bundleFrom, written,
                                 std::filesystem::copy_options::overwrite_existing);
      std::filesystem::rename(written, bundle);
      platform::Configuration::shared().set(net::kCABundleSetting, bundle.string());
    } else {
      platform::Configuration::shared().set(net::kCABundleSetting, "");
    }
    HttpResult result = HttpClient::shared().perform(HttpRequest::get(server_->url("/")));
    if (step.trusted) {
      EXPECT_TRUE(result.ok()) << step.what << ": " << result.error->message;
    } else {
      ASSERT_TRUE(result.error) << step.what;
      EXPECT_EQ(result.error->kind, HttpErrorKind::SecureConnectionFailed) << step.what;
    }
  }
}

TEST_F(HttpsClientTest, AnUntrustedPeerIsRefusedWhileATrustedSessionIsHeld) {
  serve("loopback");
  nxtest::LoopbackHttpServer stranger(kCertificates / "untrusted.pem", kCertificates / "untrusted.key");
  stranger.server().Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("stranger", "text/plain");
  });
  stranger.start();
  platform::Configuration::shared().set(net::kCABundleSetting, (kCertificates / "ca.pem").string());
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(HttpClient::shared().perform(HttpRequest::get(server_->url("/"))).ok());
    HttpResult refused = HttpClient::shared().perform(HttpRequest::get(stranger.url("/")));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->kind, HttpErrorKind::SecureConnectionFailed);
  }
}

TEST_F(HttpsClientTest, RedirectsNeverLeaveHttpsAndTheBodyStaysOnIt) {
  nxtest::LoopbackHttpServer plain;
  std::atomic<int> bodiesInTheClear{0};
  plain.server().Post("/echo", [&](const httplib::Request& request, httplib::Response& response) {
    ++bodiesInTheClear;
    response.set_content(request.body, "text/plain");
  });
  plain.server().Post("/to-secure", [&](const httplib::Request&, httplib::Response& response) {
    response.set_redirect(server_->url("/to-plain"), kKeepMethodAndBody);
  });
  plain.start();
  serve("loopback", [&](httplib::Server& secure) {
    secure.Post("/to-plain", [&](const httplib::Request&, httplib::Response& response) {
      response.set_redirect(plain.url("/echo"), kKeepMethodAndBody);
    });
    secure.Post("/hop", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/landing", kKeepMethodAndBody);
    });
    secure.Post("/landing", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content("secure:" + request.body, "text/plain");
    });
  });
  platform::Configuration::shared().set(net::kCABundleSetting, (kCertificates / "ca.pem").string());

  struct Case {
    const char* what;
    std::string url;
    std::optional<std::string> body;  // nothing: refused
  };
  const Case cases[] = {
      {"https to http", server_->url("/to-plain"), std::nullopt},
      {"http to https, then back to http", plain.url("/to-secure"), std::nullopt},
      {"https to https", server_->url("/hop"), "secure:password=secret"},
  };
  for (const Case& c : cases) {
    HttpResult result =
        HttpClient::shared().perform(HttpRequest::post(c.url, "password=secret", "text/plain"));
    if (c.body) {
      ASSERT_TRUE(result.ok()) << c.what << ": " << result.error->message;
      EXPECT_EQ(result.response->body, *c.body) << c.what;
    } else {
      ASSERT_TRUE(result.error) << c.what;
      EXPECT_EQ(result.error->kind, HttpErrorKind::SecureConnectionFailed) << c.what;
    }
  }
  EXPECT_EQ(bodiesInTheClear, 0);
}

}  // namespace
