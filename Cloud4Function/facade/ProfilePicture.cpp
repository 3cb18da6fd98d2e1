/*
 * Downloads a profile picture on a background thread and returns the result on the main thread.
 * fetchProfilePicture normalizes the address, then the worker runs fetch, which accepts only http
 * or https addresses, a 200 response and a body that decodes as an image. Any failure delivers an
 * empty optional to the callback.
 */
#include "Cloud4Function/facade/ProfilePicture.h"

#include <algorithm>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/transport/OffMainThread.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/graphics/Image.h"

namespace {

std::optional<platform::Data> fetch(const std::string& address) {
  if (!address.starts_with("https://") && !address.starts_with("http://")) return std::nullopt;
  const platform::Configuration& configuration = platform::Configuration::shared();
  net::HttpRequest request = net::HttpRequest::get(address);
  request.timeoutSeconds = configuration.number("cloud.picture.timeoutSeconds", 20);
  // The default 4 << 20 is 4,194,304 bytes.
  request.maxBodyBytes = static_cast<std::size_t>(configuration.integer("cloud.picture.maxBytes", 4 << 20));
  net::HttpResult result = net::HttpClient::shared().perform(request);
  if (!result.ok() || result.response->status != 200) return std::nullopt;
  platform::Data bytes(result.response->body.begin(), result.response->body.end());
  // A body that does not decode as an image is dropped.
  if (!ui::Image::fromData(bytes)) return std::nullopt;
  return bytes;
}

}  // namespace

void fetchProfilePicture(const std::string& address,
                         std::function<void(std::optional<platform::Data>)> done) {
  std::string url = Cloud4CommonToolClass::URLDecodeSymbolConvert(address);
  // Backslashes become forward slashes, so "a\b" turns into "a/b".
  std::replace(url.begin(), url.end(), '\\', '/');
  runOffMainThread([url = std::move(url), done = std::move(done)] {
    std::optional<platform::Data> bytes = fetch(url);
    // The callback always runs on the main thread.
    platform::dispatchMain([bytes = std::move(bytes), done] { done(bytes); });
  });
}
