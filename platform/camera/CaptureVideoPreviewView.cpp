/*
 * Draws what the camera sees for a session that has a camera input, fitted by the content mode
 * into bounds that clip it, over a black background.
 */
#include "platform/camera/CaptureVideoPreviewView.h"

#include "platform/camera/CaptureDevice.h"
#include "platform/camera/CaptureSession.h"
#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/views/ImageView.h"

namespace camera {

CaptureVideoPreviewView::CaptureVideoPreviewView(std::shared_ptr<CaptureSession> session,
                                                 const ui::Rect& frame)
    : View(frame), session_(std::move(session)) {
  // The black shows when there is no session, no input or no picture.
  setBackgroundColor(ui::Color::blackColor());
  setClipsToBounds(true);
  // Aspect fill, with clipsToBounds, cuts off what overflows the bounds instead of leaving bars at
  // the sides.
  setContentMode(ui::ContentMode::ScaleAspectFill);
  setUserInteractionEnabled(false);
}

void CaptureVideoPreviewView::draw(ui::GraphicsContext& context, const ui::Rect& bounds) {
  // Checks the session's inputs, not the device, so a session without input shows only black.
  if (!session_ || session_->inputs().empty()) return;
  if (ui::ImagePtr picture = CaptureDevice::picture())
    context.drawImage(*picture, ui::placeContent(contentMode(), picture->size(), bounds));
}

}  // namespace camera
