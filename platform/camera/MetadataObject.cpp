/*
 * Lists, once, every code kind the reader reports, in the same seven names that typeName in the
 * code reader returns.
 */
#include "platform/camera/MetadataObject.h"

namespace camera {

const std::vector<std::string>& readableMetadataObjectTypes() {
  // Built on first use and shared by every caller; MetadataOutput checks the requested kinds
  // against it.
  static const std::vector<std::string> types = {kMetadataObjectTypeQRCode,
                                                 kMetadataObjectTypeEAN13Code,
                                                 kMetadataObjectTypeEAN8Code,
                                                 kMetadataObjectTypeUPCECode,
                                                 kMetadataObjectTypeCode39Code,
                                                 kMetadataObjectTypeCode128Code,
                                                 kMetadataObjectTypeInterleaved2of5Code};
  return types;
}

}  // namespace camera
