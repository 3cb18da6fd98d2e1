// Links from the cloud: only web links open, and only the service's own hosts are told the person's number.

#include <gtest/gtest.h>

#include "common/links/CloudLinks.h"
#include "platform/foundation/Configuration.h"
#include "tests/support/TestEnvironment.h"

namespace {

class CloudLinksTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    platform::Configuration::shared().set("content.serviceHosts",
                                          platform::Value(platform::Array{"127.0.0.1", "Pages.Nuvexa.CN"}));
  }
};

TEST_F(CloudLinksTest, TheServicesHostsGetThePersonsNumberOthersTheLinkAsItIs) {
  struct Case {
    std::string link;
    std::optional<std::int64_t> person;
    std::optional<std::string> address;
  };
  for (const Case& c : {
           Case{"https://127.0.0.1/spring", 1042, "https://127.0.0.1/spring?u=1042"},
           Case{"http://pages.nuvexa.cn:8080/a?x=1#top", 1042,
                "http://pages.nuvexa.cn:8080/a?x=1&u=1042#top"},
           Case{"HTTPS://PAGES.NUVEXA.CN/a?", 7, "HTTPS://PAGES.NUVEXA.CN/a?u=7"},
           Case{"https://127.0.0.1/a", std::nullopt, "https://127.0.0.1/a"},
           // Another site, also one that borrows a service host as its user name or a prefix of its name.
           Case{"https://act.example.com/spring", 1042, "https://act.example.com/spring"},
           Case{"https://127.0.0.1@evil.example.com/a", 1042, "https://127.0.0.1@evil.example.com/a"},
           Case{"https://127.0.0.1.evil.example.com/a", 1042, "https://127.0.0.1.evil.example.com/a"},
           Case{"javascript:alert(1)", 1042, std::nullopt},
           Case{"file:///etc/passwd", 1042, std::nullopt},
           Case{"tel:4000000000", 1042, std::nullopt},
           Case{"", 1042, std::nullopt},
       }) {
    EXPECT_EQ(cloudLinkAddress(c.link, c.person), c.address) << c.link;
  }
}

}  // namespace
