/*
 * Keeps the process-wide transport in one slot: installed() fills an empty slot with the HTTPS
 * transport on first use, and install() replaces the slot's content, so installing null brings the
 * HTTPS default back on the next use.
 */
#include "Cloud4Function/transport/CloudTransport.h"

#include "Cloud4Function/transport/HttpCloudTransport.h"
#include "platform/foundation/ProcessValue.h"

namespace {

std::shared_ptr<CloudTransport>& slot() {
  static platform::ProcessValue<std::shared_ptr<CloudTransport>> transport;
  return transport.get();
}

}  // namespace

std::shared_ptr<CloudTransport> CloudTransport::installed() {
  std::shared_ptr<CloudTransport>& transport = slot();
  if (!transport) transport = std::make_shared<HttpCloudTransport>();
  return transport;
}

void CloudTransport::install(std::shared_ptr<CloudTransport> transport) {
  slot() = std::move(transport);
}
