#pragma once
// What the camera sees, as a session shows it while it has the camera as its input: the picture filling the
// view with its aspect kept (cut at the edges); black without a picture or a camera.

#include <memory>

#include "platform/ui/views/View.h"

namespace camera {

class CaptureSession;

class CaptureVideoPreviewView : public ui::View {
 public:
  explicit CaptureVideoPreviewView(std::shared_ptr<CaptureSession> session, const ui::Rect& frame = {});

  void draw(ui::GraphicsContext& context, const ui::Rect& bounds) override;

 private:
  std::shared_ptr<CaptureSession> session_;
};

}  // namespace camera
