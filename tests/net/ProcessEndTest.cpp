// A process that ends while HTTPS transfers are in flight on background threads: the libraries' exit-time
// cleanup must not run under a live transfer. Each run is a child process that starts streaming transfers,
// ends its background work and leaves through exit(), as main's return does.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>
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
constexpr int kTransfersPerChild = 4;
constexpr int kRuns = 12;
constexpr double kEndLimitSeconds = 5;

class ProcessEndTest : public nxtest::TestEnvironment {};

TEST_F(ProcessEndTest, ChildEndsWithTransfersInFlight) {
  const char* url = std::getenv(kUrlVariable);
  if (!url) GTEST_SKIP() << "only run as the child of the process-end test";
  // Open before the transfers start; the parent writes once all of them stream.
  int go = ::open(std::getenv(kGoVariable), O_RDONLY);
  platform::Configuration::shared().set(net::kCABundleSetting, (kCertificates / "ca.pem").string());
  for (int i = 0; i < kTransfersPerChild; ++i) {
    platform::startBackgroundThread(
        [request = net::HttpRequest::get(url)] { net::HttpClient::shared().perform(request); });
  }
  char byte;
  if (::read(go, &byte, 1) != 1) std::_Exit(4);
  const bool ended = platform::endBackgroundWork(kEndLimitSeconds);
  std::error_code error;
  std::filesystem::remove_all(dataDirectory(), error);
  std::exit(ended ? 0 : 3);
}

TEST_F(ProcessEndTest, EndsCleanlyWhileHttpsTransfersStream) {
  if (std::getenv(kUrlVariable)) GTEST_SKIP();
  std::mutex mutex;
  std::condition_variable arrived;
  int streaming = 0;
  nxtest::LoopbackHttpServer server(kCertificates / "loopback.pem", kCertificates / "loopback.key");
  // Streams for as long as the client reads, so each transfer is busy in TLS when its process ends.
  server.server().Get("/stream", [&](const httplib::Request&, httplib::Response& response) {
    {
      std::lock_guard lock(mutex);
      ++streaming;
    }
    arrived.notify_all();
    response.set_chunked_content_provider("application/octet-stream",
                                          [](std::size_t, httplib::DataSink& sink) {
                                            static const std::string chunk(16384, 'x');
                                            return sink.write(chunk.data(), chunk.size());
                                          });
  });
  server.start();
  const std::filesystem::path fifo = dataDirectory() / "go";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Held open for reading and writing, so neither end's open waits for the other.
  int go = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(go, 0);

  for (int run = 0; run < kRuns; ++run) {
    nxtest::ChildProcess child(kChildTest, {{kUrlVariable, server.url("/stream")}, {kGoVariable, fifo}});
    {
      std::unique_lock lock(mutex);
      ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(20),
                                   [&] { return streaming >= (run + 1) * kTransfersPerChild; }))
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
