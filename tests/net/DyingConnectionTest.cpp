// A kept connection that dies under a request: libcurl sends the request again on a new connection, which
// is right when the server cannot have acted on it, and wrong when it may have (the request went out whole
// and nothing came back). The server here answers the first request of each connection and keeps the
// connection open, then reads the second request on it whole and closes it unanswered, as a server that
// acted on a request and died would, or one that closed an idle connection as a request went out on it.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpClient.h"
#include "tests/support/TestEnvironment.h"

namespace {

using net::HttpClient;
using net::HttpRequest;
using net::HttpResult;

class SecondRequestKillsTheConnection {
 public:
  SecondRequestKillsTheConnection() {
    listening_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listening_, 8) != 0 ||
        ::getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      ADD_FAILURE() << "no listening socket";
    port_ = ntohs(address.sin_port);
    accepting_ = std::thread([this] { accept(); });
  }
  ~SecondRequestKillsTheConnection() {
    ::shutdown(listening_, SHUT_RDWR);
    accepting_.join();
    ::close(listening_);
    {
      // The client may keep a connection open: it ends here.
      std::lock_guard lock(mutex_);
      for (int connection : open_) ::shutdown(connection, SHUT_RDWR);
    }
    for (std::thread& connection : connections_) connection.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // How often "METHOD /path" arrived whole.
  int arrivals(const std::string& request) {
    std::lock_guard lock(mutex_);
    return arrivals_[request];
  }

 private:
  void accept() {
    for (;;) {
      int connection = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) return;
      {
        std::lock_guard lock(mutex_);
        open_.push_back(connection);
      }
      connections_.emplace_back([this, connection] { serve(connection); });
    }
  }

  void serve(int connection) {
    std::string buffered;
    for (int request = 0;; ++request) {
      std::string line = readRequest(connection, buffered);
      if (line.empty()) break;
      {
        std::lock_guard lock(mutex_);
        ++arrivals_[line];
      }
      if (request > 0) break;
      const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
      if (::write(connection, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) break;
    }
    std::lock_guard lock(mutex_);
    std::erase(open_, connection);
    ::close(connection);
  }

  // "METHOD /path" of the next whole request; "" when the connection ended first.
  static std::string readRequest(int connection, std::string& buffered) {
    std::size_t headersEnd;
    while ((headersEnd = buffered.find("\r\n\r\n")) == std::string::npos)
      if (!readMore(connection, buffered)) return "";
    std::size_t bodyLength = 0;
    if (std::size_t field = buffered.find("Content-Length: "); field < headersEnd)
      bodyLength = std::stoul(buffered.substr(field + 16));
    while (buffered.size() < headersEnd + 4 + bodyLength)
      if (!readMore(connection, buffered)) return "";
    std::string line = buffered.substr(0, buffered.find(" HTTP/"));
    buffered.erase(0, headersEnd + 4 + bodyLength);
    return line;
  }
  static bool readMore(int connection, std::string& buffered) {
    char bytes[4096];
    ssize_t n = ::read(connection, bytes, sizeof bytes);
    if (n <= 0) return false;
    buffered.append(bytes, static_cast<std::size_t>(n));
    return true;
  }

  int listening_ = -1;
  int port_ = 0;
  std::thread accepting_;
  std::vector<std::thread> connections_;
  std::mutex mutex_;
  std::vector<int> open_;
  std::map<std::string, int> arrivals_;
};

class DyingConnectionTest : public nxtest::TestEnvironment {};

TEST_F(DyingConnectionTest, ARequestIsSentAgainOnANewConnectionOnlyWhenThatCannotDoItTwice) {
  SecondRequestKillsTheConnection server;
  ASSERT_TRUE(HttpClient::shared().perform(HttpRequest::get(server.url("/first"))).ok());

  // A read: sent again on a new connection, and answered there.
  HttpResult read = HttpClient::shared().perform(HttpRequest::get(server.url("/read")));
  EXPECT_TRUE(read.ok()) << read.error->message;
  EXPECT_EQ(server.arrivals("GET /read"), 2);

  // A form went out whole on the kept connection and nothing came back: the server may have acted on it,
  // so it is reported as failed rather than sent again.
  HttpResult form = HttpClient::shared().perform(
      HttpRequest::post(server.url("/form"), "reading=120%2F80", "application/x-www-form-urlencoded"));
  ASSERT_TRUE(form.error);
  EXPECT_EQ(form.error->kind, net::HttpErrorKind::Failed);
  EXPECT_EQ(server.arrivals("POST /form"), 1);

  // The next request goes out on a new connection and is answered.
  EXPECT_TRUE(HttpClient::shared().perform(HttpRequest::get(server.url("/after"))).ok());
}

}  // namespace
