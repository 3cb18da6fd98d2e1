#pragma once
// The output of a capture session that reports the codes the camera reads. It reports only the kinds it was
// asked for, and it can be asked only for kinds it lists as available: none until it is part of a session
// with a camera, then every kind the camera reads. Reports go to the delegate on the main queue.

#include <memory>
#include <string>
#include <vector>

#include "platform/camera/MetadataObject.h"

namespace camera {

class MetadataOutput;

class MetadataOutputObjectsDelegate {
 public:
  virtual ~MetadataOutputObjectsDelegate() = default;
  virtual void captureOutputDidOutputMetadataObjects(MetadataOutput& output,
                                                     const std::vector<MetadataObject>& objects) = 0;
};

class MetadataOutput : public std::enable_shared_from_this<MetadataOutput> {
 public:
  void setMetadataObjectsDelegate(std::weak_ptr<MetadataOutputObjectsDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::vector<std::string> availableMetadataObjectTypes() const;
  const std::vector<std::string>& metadataObjectTypes() const { return types_; }
  // Kinds that are not available are dropped.
  void setMetadataObjectTypes(const std::vector<std::string>& types);

  // Called by the session it belongs to.
  void setHasCamera(bool hasCamera) { hasCamera_ = hasCamera; }
  // The codes of the kinds asked for, to the delegate on the main queue; none: nothing.
  void deliver(const std::vector<MetadataObject>& codes);

 private:
  std::weak_ptr<MetadataOutputObjectsDelegate> delegate_;
  std::vector<std::string> types_;
  bool hasCamera_ = false;
};

}  // namespace camera
