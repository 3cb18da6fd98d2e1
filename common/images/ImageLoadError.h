#pragma once
// Why a picture did not load: an error of the image service's domain. Its codes: -1 for a missing URL; the
// HTTP status for a refused download; the phone's URL error codes for transport failures (-1009 no
// connection, -1001 timed out, -1200 secure connection failed, -1000 bad URL, -1005 connection lost); -2 for
// bytes that are no picture.

#include "platform/foundation/Error.h"

inline constexpr char kImageLoadErrorDomain[] = "NXImageLoadErrorDomain";

using ImageLoadError = platform::Error;
