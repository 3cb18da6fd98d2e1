#pragma once
// The cloud transport of the application: an HTTPS POST through the platform's client, the peer and its host
// name verified against the trusted authorities of the setting network.caBundle.

#include "Cloud4Function/transport/CloudTransport.h"

class HttpCloudTransport : public CloudTransport {
 public:
  std::shared_ptr<CloudTransportCall> send(CloudTransportRequest request, Completion completion) override;
};
