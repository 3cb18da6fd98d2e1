#pragma once
// The twelve account operations; the number is the worker's user type and indexes the operation tables.

enum AccountOperation {
  kRegister = 0,
  kLogin = 1,
  kUserExist = 2,
  kUserUpload = 3,
  kUserDownload = 4,
  kThirdPartyLogin = 5,
  kRegisterWithInfo = 6,
  kModifyPassWord = 7,
  kFindPassWord = 8,
  kGetVerifyCode = 9,
  kVerifyCode = 10,
  kFastVerify = 11,
};
