/*
 * Holds the form fields of each account operation in a fixed table indexed by operation number, so
 * building a body is a lookup. A number outside the table gets one shared empty body, with no
 * fields and no user record.
 */
#include "Cloud4Function/workers/AccountBodies.h"

#include <array>

namespace {

using V = AccountFieldValue;

// Entry order is the operation number, from register at 0 to fast_verify at 11. The trailing true
// marks the two operations that also send the user record: user_upload and register_with_detail.
const std::array<AccountBody, 12> kBodies = {{
    {{{"Un", V::Name},
      {"Pw", V::PasswordDigest},
      {"client_id", V::Empty},
      {"client_secret", V::Empty}}},  // register
    {{{"Un", V::Name},
      {"Pw", V::PasswordDigest},
      {"client_id", V::Empty},
      {"client_secret", V::Empty}}},                                                // verify
    {{{"Un", V::Name}}},                                                            // userexist
    {{{"Un", V::Name}, {"VerifyToken", V::Token}}, true},                           // user_upload
    {{{"Un", V::Name}, {"VerifyToken", V::Token}}},                                 // user_download
    {{{"Un", V::Name}, {"Pw", V::Password}}},                                       // register_third
    {{{"Un", V::Name}, {"Pw", V::PasswordDigest}}, true},                           // register_with_detail
    {{{"Un", V::Name}, {"Pw0", V::PasswordDigest}, {"Pw", V::NewPasswordDigest}}},  // changepwd
    {{{"Un", V::Name}}},                                                            // findpwd
    {{{"PhoneNumber", V::Name}}},                                                   // getverifycode
    {{{"PhoneNumber", V::Name}, {"VerifyCode", V::Password}}},                      // verifycode
    {{{"PhoneNumber", V::Name}, {"VerifyCode", V::Password}}},                      // fast_verify
}};

const AccountBody kNoBody;

}  // namespace

const AccountBody& accountBody(int userType) {
  // For example, 12 or -1 returns kNoBody.
  if (userType < 0 || userType >= static_cast<int>(kBodies.size())) return kNoBody;
  return kBodies[static_cast<std::size_t>(userType)];
}
