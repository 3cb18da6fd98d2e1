// The cloud client against the simulated cloud over loopback HTTPS: what a real exchange must show.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "tests/Cloud4Function/support/ServiceCloudFixture.h"

namespace {

using cloudsim::SimFault;
using platform::Value;

// Builds on ServiceCloudFixture, which supplies the simulated cloud sim, the facade, the account
// and its credentials. delegate is a shorter name for the recording account delegate.
class CloudEndToEndTest : public nxtest::ServiceCloudFixture {
 protected:
  std::shared_ptr<nxtest::RecordingAccountDelegate>& delegate = accountDelegate;
};

TEST_F(CloudEndToEndTest, SignInSendsTheDigestKeepsTokenAndHostAndAnswersOnTheMainLoop) {
  // The last argument is a queue number that comes back in every delegate call as q=.
  ASSERT_TRUE(facade->cloudCommandUserLogin(kName, std::string(kPassword), Value(118)));
  runUntilIdle();
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"loginSuccess " + id() + " q=118"});
  // offMainThread counts delegate calls that arrived off the main loop; zero means every answer
  // was delivered there.
  EXPECT_EQ(delegate->offMainThread, 0);

  auto sent = sim->requestsFor("verify");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].group, "userauthapi");
  EXPECT_EQ(sent[0].form["Un"], kName);
  // The password goes out only as its MD5 digest.
  EXPECT_EQ(sent[0].form["Pw"], Cloud4CommonToolClass::md5Digest(kPassword));
  EXPECT_EQ(sent[0].form["QueueNum"], "118");
  EXPECT_EQ(sent[0].form["PhoneOS"], Cloud4CommonToolClass::getIosVersion());
  EXPECT_EQ(cloudsim::TokenCheck::Valid,
            sim->store().checkToken(accountID, facade->commandGetTokenForUser(id())));
  // After sign-in, the owner's server is the host that answered.
  EXPECT_EQ(facade->commandGetServerForDataOwner(Value(id())), sim->url());
}

TEST_F(CloudEndToEndTest, RegionRedirectMovesTheSignInToTheSecondInstance) {
  auto region = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
  ASSERT_TRUE(region);
  // The first instance answers verify with a redirect to the second, which then handles the
  // sign-in.
  sim->script("verify", SimFault::regionRedirect(region->url("localhost")));
  ASSERT_TRUE(facade->cloudCommandUserLogin(kName, std::string(kPassword), Value(7)));
  runUntilIdle();
  EXPECT_EQ(sim->requestsFor("verify").size(), 1u);
  EXPECT_EQ(region->requestsFor("verify").size(), 1u);
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"loginSuccess " + id() + " q=7"});
  // The redirected host is remembered, so the owner's server is now the second instance.
  EXPECT_EQ(facade->commandGetServerForDataOwner(Value("")), region->url("localhost"));
  region->stop();
}

TEST_F(CloudEndToEndTest, ExpiredTokenIsRenewedAndTheProfileDownloadSentAgain) {
  signIn();
  std::string oldToken = facade->commandGetTokenForUser(id());
  sim->store().expireTokens(accountID);
  ASSERT_TRUE(facade->cloudCommandUserDownloadInfo(kName, kPassword, id(), Value(110)));
  runUntilIdle();
  EXPECT_EQ(sim->requestsFor("token_refresh").size(), 1u);
  auto downloads = sim->requestsFor("user_download");
  ASSERT_EQ(downloads.size(), 2u);
  // The first download carries the expired token and is refused. After one refresh it is sent
  // again with the new token, and the delegate sees only the success.
  EXPECT_EQ(downloads[0].form["VerifyToken"], oldToken);
  EXPECT_NE(downloads[1].form["VerifyToken"], oldToken);
  EXPECT_EQ(downloads[1].form["VerifyToken"], facade->commandGetTokenForUser(id()));
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"downloadSuccess " + id() + " q=110"});
}

TEST_F(CloudEndToEndTest, TwoRefusedTokensGiveOneReLogin) {
  signIn();
  // Both downloads are refused with 218, and the re-login that follows is refused with 206.
  sim->script("user_download", SimFault::code(218), 2);
  sim->script("verify", SimFault::code(206));
  for (int q : {1, 2}) ASSERT_TRUE(facade->cloudCommandUserDownloadInfo(kName, kPassword, id(), Value(q)));
  runUntilIdle();
  // The two refusals share one re-login instead of starting one each.
  EXPECT_EQ(sim->requestsFor("verify").size(), 2u);  // the sign-in and one re-login
  std::vector<std::string> calls = delegate->calls;
  // The answers are sorted because their order across the two queue numbers is not checked. The
  // re-login failure reports q=-1, since no caller's queue number belongs to it.
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"downloadFailed 218 q=1", "downloadFailed 218 q=2",
                                             "loginFailed 206 q=-1"}));
}

TEST_F(CloudEndToEndTest, ThreeCallersWaitingOnOneRefreshGetOneRefreshAndThreeAnswersInOrder) {
  signIn();
  std::string oldToken = facade->commandGetTokenForUser(id());
  std::vector<std::string> answers;
  for (std::string who : {"first", "second", "third"})
    facade->commandRefreshUserTokenWithOldToken(
        oldToken, kName, id(),
        [&answers, who](const Value& r) { answers.push_back(who + " " + r["AccessToken"].stringValue()); },
        [&answers, who](const std::string& e) { answers.push_back(who + " error " + e); });
  runUntilIdle();
  // All three callers present the same old token, so they wait on a single refresh.
  EXPECT_EQ(sim->requestsFor("token_refresh").size(), 1u);
  std::string renewed = facade->commandGetTokenForUser(id());
  EXPECT_NE(renewed, oldToken);
  // Each answer carries the renewed token, in the order the callers asked.
  EXPECT_EQ(answers, (std::vector<std::string>{"first " + renewed, "second " + renewed, "third " + renewed}));
}

TEST_F(CloudEndToEndTest, StallBrokenConnectionAndErrorPageReachTheCallerAsErrorTexts) {
  // A stalled or slow reply meets a short limit; the others one that a busy machine never reaches, so what
  // they come back as is theirs and not a time-out's.
  constexpr double kShortLimit = 0.5;
  constexpr double kUnreachedLimit = 60;
  struct Case {
    const char* what;
    SimFault fault;
    double limitSeconds;
    const char* errorType;
  };
  // Transport faults report 102, and a reply that is not usable JSON reports 103. op=8 is what the
  // find-password calls report.
  for (const Case& c : {Case{"stall", SimFault::stall(), kShortLimit, "102"},
                        Case{"closed connection", SimFault::closeConnection(), kUnreachedLimit, "102"},
                        Case{"slow reply", SimFault::slow(2), kShortLimit, "102"},
                        Case{"HTML 500", SimFault::htmlError(), kUnreachedLimit, "103"},
                        Case{"not JSON", SimFault::notJson(), kUnreachedLimit, "103"}}) {
    SCOPED_TRACE(c.what);
    // The request limit is set for each case before its request goes out.
    platform::Configuration::shared().set("cloud.requestTimeoutSeconds", c.limitSeconds);
    delegate->calls.clear();
    sim->script("findpwd", c.fault);
    ASSERT_TRUE(facade->cloudCommandUserFindPassWord(kName, Value(111)));
    runUntilIdle();
    EXPECT_EQ(delegate->calls, std::vector<std::string>{std::string("findPassWordNetWorkError ") +
                                                        c.errorType + " op=8 q=111"});
  }
  // Stalled replies are released so their connections can end before teardown.
  sim->releaseStalls();
}

TEST_F(CloudEndToEndTest, RefusedPortAnswersNoConnection) {
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Binding to port 0 lets the system pick a free loopback port; closing the socket then leaves a
  // port that refuses connections.
  socklen_t length = sizeof address;
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);  // nothing listens there now
  nxtest::useLoopbackCloud("https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
  ASSERT_TRUE(facade->cloudCommandUserLogin(kName, std::string(kPassword), Value(1)));
  runUntilIdle();
  // A refused connection reports 101, unlike the 102 of a broken or timed-out one.
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"loginNetWorkError 101 op=1 q=1"});
}

TEST_F(CloudEndToEndTest, UntrustedCertificateIsRefused) {
  // This instance presents a certificate the client does not trust.
  auto impostor = nxtest::startLoopbackCloud(dataDirectory() / "impostor", "untrusted");
  ASSERT_TRUE(impostor);
  nxtest::useLoopbackCloud(impostor->url());
  ASSERT_TRUE(facade->cloudCommandUserLogin(kName, std::string(kPassword), Value(1)));
  runUntilIdle();
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"loginNetWorkError 102 op=1 q=1"});
  // The handshake fails before any request is read, so no token record is made.
  EXPECT_TRUE(impostor->requests().empty());
  EXPECT_TRUE(CloudTokenStore::record(id()).isNull());
  impostor->stop();
}

TEST_F(CloudEndToEndTest, RegionHostOffTheAllowListIsRefused) {
  // The port is the simulated cloud's own, but the host is not one the client accepts for a
  // region.
  sim->script("verify", SimFault::regionRedirect("https://elsewhere.example:" + std::to_string(sim->port())));
  ASSERT_TRUE(facade->cloudCommandUserLogin(kName, std::string(kPassword), Value(4)));
  runUntilIdle();
  EXPECT_EQ(sim->requestsFor("verify").size(), 1u);
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"loginNetWorkError 103 op=1 q=4"});
  // The refused region is not remembered, so no server is set for the owner.
  EXPECT_FALSE(facade->commandGetServerForDataOwner(Value("")));
}

TEST_F(CloudEndToEndTest, ProfilePictureIsKeptOnlyWhenItCameSafelyAndDecodes) {
  signIn();
  const std::string picture =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="red"/></svg>)";
  sim->putPicture("face.svg", picture, "image/svg+xml");
  sim->putPicture("note.txt", "not a picture", "text/plain");
  sim->putPicture("large.svg", picture + std::string(4096, ' '), "image/svg+xml");
  // The limit is 1024 bytes, so large.svg, with over 4096 bytes of padding, is dropped.
  platform::Configuration::shared().set("cloud.picture.maxBytes", 1024);
  struct Case {
    std::string address;
    bool kept;
  };
  // A picture is kept only when it is served from the cloud with an image type and within the size
  // limit. Text content and a file address are refused.
  for (const Case& c :
       {Case{sim->url() + "/pictures/face.svg", true}, Case{sim->url() + "/pictures/note.txt", false},
        Case{sim->url() + "/pictures/large.svg", false}, Case{"file:///etc/passwd", false}}) {
    SCOPED_TRACE(c.address);
    sim->store().mergeProfile(accountID, {{"Logo", {{"Data", c.address}, {"TS", 1434326400}}}});
    delegate->lastProfile = Value();
    ASSERT_TRUE(facade->cloudCommandUserDownloadInfo(kName, kPassword, id(), Value(4)));
    runUntilIdle();
    ASSERT_TRUE(delegate->lastProfile.isDictionary());
    EXPECT_EQ(delegate->lastProfile.contains("portraitImage"), c.kept);
    // The picture's time stamp is kept whether or not the picture itself was.
    EXPECT_EQ(delegate->lastProfile["portraitImageTS"].date().secondsSince1970, 1434326400);
  }
  EXPECT_EQ(delegate->offMainThread, 0);
}

}  // namespace
