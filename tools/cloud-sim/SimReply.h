#pragma once
// The one place where the simulated cloud writes its reply envelope: {"ResultMessage", "Result",
// "ReturnValue", "QueueNum"}, the queue number echoed as the request sent it, and the few fields some
// operations put beside them (the "TS" of a page of patient cases).

#include <nlohmann/json.hpp>
#include <string>

namespace cloudsim {

// Result codes the simulated cloud answers with.
namespace SimCode {
inline constexpr int kSuccess = 100;
inline constexpr int kAccountExists = 201;
inline constexpr int kNameTaken = 202;
inline constexpr int kPasswordRefused = 204;
inline constexpr int kRegionRedirect = 208;
inline constexpr int kNoSuchAccount = 209;
inline constexpr int kTokenExpired = 212;
inline constexpr int kRefreshRefused = 213;
inline constexpr int kTokenRefused = 218;
inline constexpr int kNotAllowed = 200;
inline constexpr int kNoSuchRelation = 232;
inline constexpr int kNothingFound = 248;
inline constexpr int kNoSuchItem = 250;
inline constexpr int kNoSuchAccepter = 300;
inline constexpr int kRelationExists = 301;
inline constexpr int kBadPhoneNumber = 226;
inline constexpr int kVerifyCodeExpired = 228;
inline constexpr int kBadVerifyCode = 229;
inline constexpr int kRecordsRefused = 400;
}  // namespace SimCode

struct SimReply {
  int resultMessage = SimCode::kSuccess;
  // 1: the operation was answered; 4 and 5: refused.
  int result = 1;
  nlohmann::json returnValue = nullptr;
  // Fields beside the envelope's own (or in their place).
  nlohmann::json besides = nlohmann::json::object();

  static SimReply success(nlohmann::json returnValue = nullptr) {
    return {SimCode::kSuccess, 1, std::move(returnValue), nlohmann::json::object()};
  }
  static SimReply failure(int code, nlohmann::json returnValue = nullptr) {
    return {code, 1, std::move(returnValue), nlohmann::json::object()};
  }
};

std::string renderReply(const SimReply& reply, const std::string& queueNum);

}  // namespace cloudsim
