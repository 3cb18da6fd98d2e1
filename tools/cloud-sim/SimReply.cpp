#include "tools/cloud-sim/SimReply.h"

namespace cloudsim {

std::string renderReply(const SimReply& reply, const std::string& queueNum) {
  nlohmann::json envelope = {
      {"ResultMessage", reply.resultMessage}, {"Result", reply.result}, {"QueueNum", queueNum}};
  if (!reply.returnValue.is_null()) envelope["ReturnValue"] = reply.returnValue;
  // Last, so that a scripted reply can also say what a misbehaving cloud would.
  if (reply.besides.is_object()) envelope.update(reply.besides);
  return envelope.dump();
}

}  // namespace cloudsim
