// The demo's loopback cloud of a phone's data folder (scripts/demo-cloud) listens where it listened before on
// that folder, and says so, refusing to start, while another program listens there: the addresses the phone
// keeps would lead elsewhere on any other port.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/scripts/support/Scripts.h"
#include "tests/support/TestEnvironment.h"

namespace {

// The port of "https://127.0.0.1:<port>".
int portOf(const std::string& url) {
  return std::stoi(url.substr(url.rfind(':') + 1));
}

// A program of another kind listening on the loopback port, as most servers bind it.
class PortHolder {
 public:
  explicit PortHolder(int port) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    listening_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(socket_, 1) == 0;
  }
  ~PortHolder() { ::close(socket_); }
  PortHolder(const PortHolder&) = delete;
  PortHolder& operator=(const PortHolder&) = delete;
  bool listening() const { return listening_; }

 private:
  int socket_;
  bool listening_ = false;
};

using DemoCloudTest = nxtest::TestEnvironment;

TEST_F(DemoCloudTest, RefusesToStartWhileAnotherProgramListensOnItsPort) {
  const std::filesystem::path phone = dataDirectory() / "phone";
  std::string address;
  {
    nxtest::DemoCloud first(phone, dataDirectory() / "first.txt");
    address = first.url();
    ASSERT_FALSE(address.empty()) << first.errors();
    // The same folder's cloud started again while the first still runs (the demo run twice at once).
    nxtest::DemoCloud again(phone, dataDirectory() / "again.txt");
    ASSERT_EQ(again.url(), "");
    EXPECT_EQ(again.wait(), 1);
    EXPECT_NE(again.errors().find("127.0.0.1:" + std::to_string(portOf(address))), std::string::npos)
        << again.errors();
    EXPECT_EQ(first.stop(), 0);
  }
  {
    PortHolder other(portOf(address));
    ASSERT_TRUE(other.listening());
    nxtest::DemoCloud refused(phone, dataDirectory() / "refused.txt");
    ASSERT_EQ(refused.url(), "");
    EXPECT_EQ(refused.wait(), 1);
    EXPECT_NE(refused.errors().find("127.0.0.1:" + std::to_string(portOf(address))), std::string::npos)
        << refused.errors();
  }
  // Once the port is free again the cloud is back at its address.
  nxtest::DemoCloud back(phone, dataDirectory() / "back.txt");
  EXPECT_EQ(back.url(), address) << back.errors();
}

}  // namespace
