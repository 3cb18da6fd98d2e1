// A process that ends while HTTPS transfers are in flight on background threads: the libraries' exit-time
// cleanup must not run under a live transfer. Each run is a child process that keeps connecting, ends its
// background work and leaves through exit(), as main's return does.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/HttpClient.h"
#include "tests/net/LoopbackHttpServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestEnvironment.h"

namespace {

const std::filesystem::path kCertificates = NX_TEST_CERTIFICATES;
constexpr const char* kChildTest = "ProcessEndTest.ChildEndsWithTransfersInFlight";
constexpr const char* kUrlVariable = "NX_PROCESS_END_URL";
constexpr const char* kGoVariable = "NX_PROCESS_END_GO";
constexpr int kTransfersPerChild = 8;
constexpr int kRuns = 20;
// Only a child whose transfers never start, or whose background work never ends, reaches these: a busy
// machine comes well within them.
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr double kEndLimitSeconds = 60;

class ProcessEndTest : public nxtest::TestEnvironment {};

TEST_F(ProcessEndTest, ChildEndsWithTransfersInFlight) {
  const char* url = std::getenv(kUrlVariable);
  if (!url) GTEST_SKIP() << "only run as the child of the process-end test";
  // Open before the transfers start; the parent writes once all of them stream.
  int go = ::open(std::getenv(kGoVariable), O_RDONLY);
  platform::Configuration::shared().set(net::kCABundleSetting, (kCertificates / "ca.pem").string());
  for (int i = 0; i < kTransfersPerChild; ++i) {
    // One new connection after another, so that some handshake is always under way.
    platform::startBackgroundTask([request = net::HttpRequest::get(url)] {
      for (;;) {
        net::HttpResult result = net::HttpClient::shared().perform(request);
        if (result.error && result.error->kind == net::HttpErrorKind::Cancelled) return;
      }
    });
  }
  char byte;
  if (::read(go, &byte, 1) != 1) std::_Exit(4);
  const bool ended = platform::endBackgroundWork(kEndLimitSeconds);
  std::error_code error;
  std::filesystem::remove_all(dataDirectory(), error);
  std::exit(ended ? 0 : 3);
}

TEST_F(ProcessEndTest, EndsCleanlyWhileHttpsTransfersAreUnderWay) {
  if (std::getenv(kUrlVariable)) GTEST_SKIP();
  std::mutex mutex;
  std::condition_variable arrived;
  int requests = 0;
  nxtest::LoopbackHttpServer server(kCertificates / "loopback.pem", kCertificates / "loopback.key");
  server.server().Get("/", [&](const httplib::Request&, httplib::Response& response) {
    {
      std::lock_guard lock(mutex);
      ++requests;
    }
    arrived.notify_all();
    response.set_content("ok", "text/plain");
  });
  server.start();
  const std::filesystem::path fifo = dataDirectory() / "go";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Held open for reading and writing, so neither end's open waits for the other.
  int go = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(go, 0);

  for (int run = 0; run < kRuns; ++run) {
    int before;
    {
      std::lock_guard lock(mutex);
      before = requests;
    }
    nxtest::ChildProcess child(kChildTest, {{kUrlVariable, server.url("/")}, {kGoVariable, fifo}});
    {
      std::unique_lock lock(mutex);
      ASSERT_TRUE(
          arrived.wait_for(lock, kStartLimit, [&] { return requests >= before + kTransfersPerChild; }))
          << "run " << run << ": the child's transfers did not start";
    }
    ASSERT_EQ(::write(go, "g", 1), 1);
    const int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "run " << run << " ended by signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0) << "run " << run;
  }
  ::close(go);
}

}  // namespace
