/*
 * Converts UTF-8 text to another character set through an ICU converter, refusing any character
 * the target set cannot hold.
 */
#include "platform/foundation/Charsets.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <memory>

namespace platform {
namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

}  // namespace

std::optional<std::string> encodeText(std::string_view utf8, const std::string& charset) {
  if (charset == kUtf8Charset) return std::string(utf8);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(charset.c_str(), &status));
  if (U_FAILURE(status)) return std::nullopt;
  // Refuse rather than substitute characters the set cannot hold.
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  // A first pass with no buffer only measures: it reports the byte count with
  // U_BUFFER_OVERFLOW_ERROR, which is expected here; any other failure, such as the stop callback
  // meeting an unmappable character, gives nullopt.
  int32_t needed = text.extract(nullptr, 0, converter.get(), status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  // ICU calls do nothing when handed a failed status, so the status is cleared before the real
  // conversion.
  status = U_ZERO_ERROR;
  std::string out(static_cast<std::size_t>(needed), '\0');
  text.extract(out.data(), needed, converter.get(), status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return std::nullopt;
  return out;
}

}  // namespace platform
