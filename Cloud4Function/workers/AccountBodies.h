#pragma once
// The form fields of the twelve account operations, as data: per operation the keys that follow the
// configure string and the queue number, each with where its value comes from, and whether the cloud user
// record follows as a JSON payload under "UploadData".

#include <string_view>
#include <vector>

enum class AccountFieldValue {
  Name,               // the account name (the phone number of the code operations)
  Password,           // the password as typed (the code of the code checks)
  PasswordDigest,     // MD5 of the password as typed
  NewPasswordDigest,  // MD5 of the new password
  Token,              // the stored access token of the request's user id
  Empty,
};

struct AccountBodyField {
  std::string_view key;
  AccountFieldValue value;
};

struct AccountBody {
  std::vector<AccountBodyField> fields;
  bool sendsUserRecord = false;
};

// The body of account operation 0..11; an empty body for any other number.
const AccountBody& accountBody(int userType);
