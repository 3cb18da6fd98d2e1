#pragma once
// A code the camera read: its kind, as the phone names the kinds, the text it holds and where it lies in
// the picture (points).

#include <string>
#include <vector>

#include "platform/ui/geometry/Geometry.h"

namespace camera {

inline constexpr char kMetadataObjectTypeQRCode[] = "org.iso.QRCode";
inline constexpr char kMetadataObjectTypeEAN13Code[] = "org.gs1.EAN-13";
inline constexpr char kMetadataObjectTypeEAN8Code[] = "org.gs1.EAN-8";
inline constexpr char kMetadataObjectTypeUPCECode[] = "org.gs1.UPC-E";
inline constexpr char kMetadataObjectTypeCode39Code[] = "org.iso.Code39";
inline constexpr char kMetadataObjectTypeCode128Code[] = "org.iso.Code128";
inline constexpr char kMetadataObjectTypeInterleaved2of5Code[] = "org.ansi.Interleaved2of5";

struct MetadataObject {
  std::string type;
  std::string stringValue;
  ui::Rect bounds;
};

// Every kind the camera reads.
const std::vector<std::string>& readableMetadataObjectTypes();

}  // namespace camera
