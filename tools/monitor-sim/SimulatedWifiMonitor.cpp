/*
 * Answers JSON questions over UDP on loopback. Identity and join questions are answered only until
 * a join succeeds. A join succeeds when ssid and password match, and token questions are answered
 * only after joining and while tokens are given. It counts join attempts and tokens handed out.
 */
#include "tools/monitor-sim/SimulatedWifiMonitor.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Log.h"

namespace monitorsim {
namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr double kSendSeconds = 1;

std::string field(const nlohmann::json& question, const char* key) {
  auto found = question.find(key);
  // A missing or non-string key reads as an empty string.
  return found != question.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::shared_ptr<SimulatedWifiMonitor> SimulatedWifiMonitor::make(WifiMonitorIdentity identity,
                                                                 std::uint16_t port) {
  std::shared_ptr<SimulatedWifiMonitor> monitor(new SimulatedWifiMonitor(std::move(identity)));
  monitor->socket_ = net::UdpSocket::make(monitor);
  if (!monitor->socket_ || !monitor->socket_->bindToPort(port, kLoopback)) {
    platform::logError("simulated KA50: could not listen on 127.0.0.1:" + std::to_string(port));
    return monitor;
  }
  monitor->socket_->receiveWithTimeout(-1, 0);
  return monitor;
}

bool SimulatedWifiMonitor::udpSocketDidReceiveData(net::UdpSocket& socket, const platform::Data& data, long,
                                                   const std::string& host, std::uint16_t port) {
  // Receiving is re-armed before parsing, so malformed datagrams do not stop the listening.
  socket.receiveWithTimeout(-1, 0);
  // With exceptions off, invalid JSON yields a value that is not an object and is ignored.
  nlohmann::json question = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
  if (!question.is_object()) return true;
  const std::string ask = field(question, "ask");
  if (ask == "identity" && !joined_) {
    answer(nlohmann::json{{"ap", identity_.accessPoint}, {"did", identity_.did}, {"model", identity_.model}}
               .dump(),
           host, port);
  } else if (ask == "join" && !joined_) {
    ++joinAttempts_;
    // A failed attempt answers {"joined":false} without an address. After a success, further join
    // questions get no answer.
    joined_ =
        field(question, "ssid") == identity_.network && field(question, "password") == identity_.password;
    nlohmann::json joined{{"joined", joined_}};
    if (joined_) joined["ip"] = identity_.address;
    answer(joined.dump(), host, port);
  } else if (ask == "token" && joined_ && givesToken_) {
    ++tokensGiven_;
    answer(nlohmann::json{{"token", identity_.token}}.dump(), host, port);
  }
  return true;
}

void SimulatedWifiMonitor::answer(const std::string& json, const std::string& host, std::uint16_t port) {
  socket_->sendData(platform::Data(json.begin(), json.end()), host, port, kSendSeconds, 0);
}

}  // namespace monitorsim
