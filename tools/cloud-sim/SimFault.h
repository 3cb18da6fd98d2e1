#pragma once
// What a test can make the simulated cloud do instead of answering an operation normally.

#include <nlohmann/json.hpp>
#include <string>

#include "tools/cloud-sim/SimReply.h"

namespace cloudsim {

struct SimFault {
  enum class Kind {
    Reply,            // this envelope instead of the operation's own answer
    Stall,            // no answer until the simulator stops or stalls are released
    CloseConnection,  // half a reply, then the connection is closed
    HtmlError,        // status 500 with an HTML page
    NotJson,          // status 200 with a body that is not JSON
    Slow,             // the operation's own answer after `seconds`
  };
  Kind kind = Kind::Reply;
  SimReply reply;
  double seconds = 0;

  static SimFault code(int resultMessage, int result = 1, nlohmann::json returnValue = nullptr) {
    SimFault fault;
    fault.reply = {resultMessage, result, std::move(returnValue), nlohmann::json::object()};
    return fault;
  }
  // A region change: the account lives on `host`.
  static SimFault regionRedirect(const std::string& host) {
    return code(SimCode::kRegionRedirect, 1, {{"RegionHost", host}});
  }
  static SimFault stall() { return of(Kind::Stall); }
  static SimFault closeConnection() { return of(Kind::CloseConnection); }
  static SimFault htmlError() { return of(Kind::HtmlError); }
  static SimFault notJson() { return of(Kind::NotJson); }
  static SimFault slow(double seconds) { return of(Kind::Slow, seconds); }

 private:
  static SimFault of(Kind kind, double seconds = 0) {
    SimFault fault;
    fault.kind = kind;
    fault.seconds = seconds;
    return fault;
  }
};

}  // namespace cloudsim
