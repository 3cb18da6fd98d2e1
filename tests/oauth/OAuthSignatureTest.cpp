// The OAuth 1.0 signer against the signature the protocol's published example gives, the header that
// carries it, and the token answer read back.

#include <gmock/gmock.h>

#include "platform/oauth/OAuthCredentials.h"
#include "platform/oauth/OAuthSignature.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The published example: a photo asked for with the consumer's and the token's credentials.
const oauth::Signing kExample{{"dpf43f3p2l4k3l03", "kd94hf93k423kf44"},
                              oauth::Token{"nnpp935s01sl7vtp", "pfkkdhi9sl3r4s00"},
                              "kllo9940pd9333jh",
                              "1191242096"};

// Returns the signed GET's Authorization header, or a marker: "<unsigned>" when signedRequest
// gives no request, "<no header>" when the request lacks the header. A test can then tell these
// outcomes apart with one comparison.
std::string authorization(const std::string& url, const oauth::Signing& signing = kExample) {
  std::optional<net::HttpRequest> request = oauth::signedRequest(net::HttpRequest::get(url), signing);
  if (!request) return "<unsigned>";
  for (const auto& [name, value] : request->headers)
    if (name == "Authorization") return value;
  return "<no header>";
}

// The second address differs only in scheme and host case, the explicit default port 80, the query
// order and a percent-encoded dot. Signing must normalise these, so both addresses give the
// identical header.
TEST(OAuthSignatureTest, ThePublishedExampleIsSignedAsPublishedWhicheverWayItsAddressIsWritten) {
  for (const char* url : {"http://photos.example.net/photos?file=vacation.jpg&size=original",
                          "HTTP://Photos.Example.NET:80/photos?size=original&file=vacation%2Ejpg"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(
        authorization(url),
        "OAuth oauth_consumer_key=\"dpf43f3p2l4k3l03\", oauth_nonce=\"kllo9940pd9333jh\", "
        "oauth_signature=\"tR3%2BTy81lMeYAr%2FFid0kMTYa%2FWM%3D\", oauth_signature_method=\"HMAC-SHA1\", "
        "oauth_timestamp=\"1191242096\", oauth_token=\"nnpp935s01sl7vtp\", oauth_version=\"1.0\"");
  }
  // Another port is part of what is signed.
  EXPECT_THAT(authorization("http://photos.example.net:8080/photos?file=vacation.jpg&size=original"),
              Not(HasSubstr("tR3%2BTy81lMeYAr%2FFid0kMTYa%2FWM%3D")));
}

// Clearing the token drops oauth_token from the header. An address with no scheme, and one with
// the malformed escape %zz, give no signed request.
TEST(OAuthSignatureTest, ARequestWithoutATokenCarriesNoneAndAnAddressThatIsNoUrlIsNotSigned) {
  oauth::Signing consumerOnly = kExample;
  consumerOnly.token.reset();
  EXPECT_THAT(authorization("https://localhost:8443/oauth/request_token", consumerOnly),
              Not(HasSubstr("oauth_token")));
  EXPECT_EQ(authorization("localhost/oauth/request_token"), "<unsigned>");
  EXPECT_EQ(authorization("https://localhost/x?a=%zz"), "<unsigned>");
}

// Values are form-decoded: %2B becomes '+' and '+' becomes a space. A body with no pairs gives an
// empty key rather than failing.
TEST(OAuthSignatureTest, ATokenAnswerIsReadWithItsValuesDecoded) {
  oauth::Token token = oauth::Token::fromResponseBody(
      "oauth_token=ab%2Bc&oauth_token_secret=s+1&oauth_callback_confirmed=true");
  EXPECT_EQ(token.key, "ab+c");
  EXPECT_EQ(token.secret, "s 1");
  EXPECT_EQ(oauth::Token::fromResponseBody("nothing").key, "");
}

}  // namespace
