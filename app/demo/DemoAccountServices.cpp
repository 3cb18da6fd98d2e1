#include "app/demo/DemoAccountServices.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextCoding.h"
#include "platform/net/HttpClient.h"
#include "platform/social/ApplicationSwitch.h"
#include "platform/social/MiAccount.h"
#include "platform/social/WeChatApi.h"

namespace {

constexpr char kDemoOpenId[] = "oDemo0001";
constexpr char kDemoUnionId[] = "uDemo0001";
constexpr char kDemoNickname[] = "微信演示用户";
// How long the person takes to agree in the other service's sign-in.
constexpr double kPersonAgreesSeconds = 1.5;

// The WeChat application: the phone switches to it, the person agrees, WeChat's server hands out a code, and
// WeChat switches back.
void playWeChat(const social::WeChatRequest& request) {
  const platform::Configuration& configuration = platform::Configuration::shared();
  std::string appId = configuration.string("wechat.appId");
  std::string form = "appid=" + platform::percentEncode(appId) + "&openid=" + kDemoOpenId +
                     "&unionid=" + kDemoUnionId + "&nickname=" + platform::percentEncode(kDemoNickname);
  net::HttpRequest authorize =
      net::HttpRequest::post(configuration.string("wechat.oauthHost") + "/sns/sim/authorize", form,
                             "application/x-www-form-urlencoded");
  std::string state = request.state;
  social::switchToOtherApplication();
  platform::RunLoop::main().postAfter(kPersonAgreesSeconds, [authorize, state] {
    net::HttpClient::shared().send(authorize, [state](const net::HttpResult& result) {
      std::optional<platform::Value> answer =
          result.ok() ? platform::parseJson(result.response->body) : std::nullopt;
      social::WeChatApi::shared().handBack({social::WeChatResponse::Kind::SignIn, answer ? 0 : -1,
                                            answer ? (*answer)["code"].stringValue() : "", state});
    });
  });
}

}  // namespace

void installDemoAccountServices() {
  // WeChat takes shares by itself; a sign-in needs the loopback OAuth host.
  social::WeChatApi::shared().setRequestHandler([](const social::WeChatRequest& request) {
    if (request.kind == social::WeChatRequest::Kind::SignIn) playWeChat(request);
  });
  social::MiAccount::script({social::MiAccountScript::SignIn::Succeed,
                             social::MiProfile{"880001", "小米演示用户", ""}, "demo-open-id",
                             kPersonAgreesSeconds});
}
