#include "tools/cloud-sim/SimReply.h"

namespace cloudsim {

std::string renderReply(const SimReply& reply, const std::string& queueNum) {
  nlohmann::json envelope = {
      {"ResultMessage", reply.resultMessage}, {"Result", reply.result}, {"QueueNum", queueNum}};
  if (!reply.returnValue.is_null()) envelope["ReturnValue"] = reply.returnValue;
  return envelope.dump();
}

}  // namespace cloudsim
