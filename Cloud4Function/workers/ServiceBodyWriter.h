#pragma once
// Writes the form body of one request by a row of a body table (ServiceBodies.h for the service operations,
// DeviceBodies.h for the Wi-Fi monitor's): the configure string, the queue number, the fields and the JSON
// payload. Reads the files a body needs (sync
// logs, download timestamps), so it runs off the main thread; notes in the request the access token it sent
// and, for sync-log rows, how many it sent.

#include <string>

#include "Cloud4Function/workers/ServiceBodies.h"
#include "Cloud4Function/workers/ServiceRequest.h"

std::string writeServiceBody(const ServiceBody& shape, const std::string& configureStr,
                             ServiceRequest& request);
