#pragma once
// A load that the image service started and that its owner can cancel. After cancel() on the main thread the
// load calls nothing more.

class ImageLoadOperation {
 public:
  virtual ~ImageLoadOperation() = default;
  virtual void cancel() = 0;
};
