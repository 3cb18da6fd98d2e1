// The demo's loopback cloud of a phone's data folder (scripts/demo-cloud) listens where it listened before on
// that folder, and says so, refusing to start, while another program listens there or its kept port cannot
// be read: the addresses the phone keeps would lead elsewhere on any other port. The folder's cloud still
// ending is waited for, and one tied to its run by a lifeline ends with it. A cloud that cannot start says
// what kept it. The SMS it would send are printed instead.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/foundation/Configuration.h"
#include "platform/net/HttpClient.h"
#include "tests/scripts/support/Scripts.h"
#include "tests/support/TestEnvironment.h"
#include "tools/cloud-sim/SimDemoAccount.h"

namespace {

// The port of "https://127.0.0.1:<port>".
int portOf(const std::string& url) {
  return std::stoi(url.substr(url.rfind(':') + 1));
}

// A program of another kind listening on a loopback port (0: any free one), as most servers bind it.
class PortHolder {
 public:
  explicit PortHolder(int port) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    listening_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(socket_, 1) == 0;
    socklen_t length = sizeof address;
    if (listening_ && ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port_ = ntohs(address.sin_port);
  }
  ~PortHolder() { ::close(socket_); }
  PortHolder(const PortHolder&) = delete;
  PortHolder& operator=(const PortHolder&) = delete;
  bool listening() const { return listening_; }
  // The port it holds; the one the system gave where it was asked for any.
  int port() const { return port_; }

 private:
  int socket_;
  bool listening_ = false;
  int port_ = 0;
};

using DemoCloudTest = nxtest::TestEnvironment;

TEST_F(DemoCloudTest, RefusesToStartWhileAnotherProgramListensOnItsPort) {
  const std::filesystem::path phone = dataDirectory() / "phone";
  std::string address;
  {
    nxtest::DemoCloud first(phone);
    address = first.url();
    ASSERT_FALSE(address.empty()) << first.output();
    // The same folder's cloud started again while the first still runs (the demo run twice at once).
    nxtest::DemoCloud again(phone);
    ASSERT_EQ(again.url(), "");
    EXPECT_EQ(again.wait().status, 1);
    EXPECT_NE(again.output().find("127.0.0.1:" + std::to_string(portOf(address))), std::string::npos)
        << again.output();
    EXPECT_EQ(first.stop().status, 0);
  }
  {
    PortHolder other(portOf(address));
    ASSERT_TRUE(other.listening());
    nxtest::DemoCloud refused(phone);
    ASSERT_EQ(refused.url(), "");
    EXPECT_EQ(refused.wait().status, 1);
    EXPECT_NE(refused.output().find("127.0.0.1:" + std::to_string(portOf(address))), std::string::npos)
        << refused.output();
  }
  // Once the port is free again the cloud is back at its address.
  nxtest::DemoCloud back(phone);
  EXPECT_EQ(back.url(), address) << back.output();
}

TEST_F(DemoCloudTest, ACloudThatCannotStartSaysWhetherItsCertificateOrItsPortKeptIt) {
  const std::filesystem::path certificates = NX_TEST_CERTIFICATES;
  const std::filesystem::path notPem = dataDirectory() / "not-pem.crt";
  std::ofstream(notPem) << "not a certificate\n";
  const std::filesystem::path missing = dataDirectory() / "missing.crt";
  PortHolder other(0);
  ASSERT_TRUE(other.listening());
  struct Case {
    std::string name;
    std::filesystem::path certificate;
    int port;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"missing certificate", missing, 0, "the certificate " + missing.string()},
      {"certificate not PEM", notPem, 0, "the certificate " + notPem.string()},
      {"port taken", certificates / "loopback.pem", other.port(),
       "cannot listen on 127.0.0.1:" + std::to_string(other.port())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const nxtest::ScriptOutcome outcome = nxtest::runProgram(
        (nxtest::kBuildFolder / "tools/cloud-sim/cloud-sim").string(),
        {"--port", std::to_string(c.port), "--data", (dataDirectory() / "cloud").string(), "--cert",
         c.certificate.string(), "--key", (certificates / "loopback.key").string()},
        dataDirectory(), {});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find(c.said), std::string::npos) << outcome.output;
  }
}

TEST_F(DemoCloudTest, AKeptPortThatCannotBeReadStopsTheStartNamingItsFile) {
  struct Case {
    std::string name;
    // What the port file holds; none: the port file is a folder.
    std::optional<std::string> held;
  };
  const Case cases[] = {
      {"not a number", "not a port\n"}, {"empty", ""},
      {"beyond the ports", "70000\n"},  {"a port with letters after it", "8443abc\n"},
      {"two ports", "8443 8444\n"},     {"a folder", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path phone = dataDirectory() / c.name;
    const std::filesystem::path portFile = phone / "LoopbackCloud" / "port";
    std::filesystem::create_directories(c.held ? portFile.parent_path() : portFile);
    if (c.held) std::ofstream(portFile) << *c.held;

    nxtest::DemoCloud cloud(phone);
    ASSERT_EQ(cloud.url(), "");
    EXPECT_EQ(cloud.wait().status, 1);
    EXPECT_NE(cloud.output().find(portFile.string()), std::string::npos) << cloud.output();
    // Left as it was, for the person to mend.
    if (c.held) {
      std::ifstream kept(portFile);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), *c.held);
    }
  }
}

TEST_F(DemoCloudTest, TheFoldersCloudStillEndingIsWaitedForAndItsAddressTakenOver) {
  const std::filesystem::path phone = dataDirectory() / "phone";
  nxtest::DemoCloud ending(phone, nxtest::DemoCloud::Lifeline::heldHere);
  const std::string address = ending.url();
  ASSERT_FALSE(address.empty()) << ending.output();

  nxtest::DemoCloud next(phone, nxtest::DemoCloud::Lifeline::heldHere);
  ASSERT_TRUE(next.says("is still running")) << next.output();
  // The first one's run ends: it goes, and the next one listens at the folder's address.
  nxtest::ScriptOutcome ended = ending.stop();
  EXPECT_EQ(ended.status, 0) << ended.output;
  EXPECT_TRUE(ended.outputEnded);
  EXPECT_EQ(next.url(), address) << next.output();
  EXPECT_EQ(next.stop().status, 0);
}

TEST_F(DemoCloudTest, TheSmsItWouldSendArePrinted) {
  nxtest::DemoCloud cloud(dataDirectory() / "phone");
  const std::string address = cloud.url();
  ASSERT_FALSE(address.empty()) << cloud.output();
  const std::optional<cloudsim::SimDemoAccount> demo =
      cloudsim::demoAccountOf(platform::Configuration::defaultFile());
  ASSERT_TRUE(demo);
  platform::Configuration::shared().set(net::kCABundleSetting,
                                        (nxtest::kBuildFolder / "certificates/ca.pem").string());
  struct Case {
    const char* name;
    const char* operation;
    std::string form;
    std::string printed;
  };
  const Case cases[] = {
      {"registration code", "getverifycode", "PhoneNumber=13912345678", "SMS code for 13912345678: "},
      {"forgotten password", "findpwd", "Un=" + demo->name, "password SMS for " + demo->name + ": "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net::HttpResult answered = net::HttpClient::shared().perform(net::HttpRequest::post(
        address + "/userauthapi/" + c.operation + ".htm", c.form, "application/x-www-form-urlencoded"));
    ASSERT_TRUE(answered.ok()) << answered.error->message;
    EXPECT_NE(answered.response->body.find("\"ResultMessage\":100"), std::string::npos)
        << answered.response->body;
    EXPECT_TRUE(cloud.says(c.printed)) << cloud.output();
  }
}

}  // namespace
