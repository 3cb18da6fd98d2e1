/*
 * Maps transport failure codes and unanswered reply results to the error texts of CloudErrorType.
 */
#include "Cloud4Function/transport/CloudErrors.h"

std::string cloudErrorTypeForConnectionCode(int code) {
  switch (code) {
    case CloudConnectionCode::kNotConnectedToInternet:
    case CloudConnectionCode::kCannotConnectToHost:
    case CloudConnectionCode::kBadURL:
      return CloudErrorType::kNoConnection;
    default:
      return CloudErrorType::kConnectionError;
  }
}

std::string cloudErrorTypeForResult(long long result) {
  // Only 4 and 5 have their own texts; 0, 3 or any other value gives "103".
  if (result == 4) return CloudErrorType::kRefused;
  if (result == 5) return CloudErrorType::kNotAnswered;
  return CloudErrorType::kNoUsableResult;
}
