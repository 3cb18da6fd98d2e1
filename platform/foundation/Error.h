#pragma once
// The error type of new code: the domain names where it comes from, the code means something within that
// domain, the message is a sentence for the log.
//
// Convention:
// - An operation that can fail answers its result as usual (false, null, nullopt) and says why through a
//   trailing `platform::Error* error = nullptr`, filled only on failure; an asynchronous one hands a
//   `std::optional<platform::Error>` to its completion.
// - Each domain is a constant beside the code that reports it, with its codes listed there:
//       inline constexpr char kImageLoadErrorDomain[] = "NXImageLoadErrorDomain";
//       if (error) *error = {kImageLoadErrorDomain, -2, "The downloaded data is not a picture"};
// - A layer that has an error type of its own (the object store's StoreError, the HTTP client's HttpError,
//   the health store's HealthError, the Bluetooth central's Error) keeps it inside the layer and maps it to
//   platform::Error where a failure leaves the layer.

#include <string>

namespace platform {

struct Error {
  std::string domain;
  int code = 0;
  std::string message;

  bool operator==(const Error&) const = default;
};

}  // namespace platform
