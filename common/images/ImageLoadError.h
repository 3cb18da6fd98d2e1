#pragma once
// Why a picture did not load: the image service's error domain, a code and a description.

#include <string>

inline constexpr const char* kImageLoadErrorDomain = "NXImageLoadErrorDomain";

struct ImageLoadError {
  std::string domain = kImageLoadErrorDomain;
  // -1 for a missing URL; the HTTP status for a refused download; the phone's URL error codes for transport
  // failures (-1009 no connection, -1001 timed out, -1200 secure connection failed, -1000 bad URL, -1005
  // connection lost); -2 for bytes that are no picture.
  int code = 0;
  std::string description;
};
