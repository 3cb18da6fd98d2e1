#pragma once
// A small camera panel (210 x 210 points) that reads one QR code or bar code and shows its text. A line
// sweeps the frame while the camera runs; a read stops the camera and shows the text in an alert, whose
// button closes the panel; an alert the system cancels starts the camera again. The panel hands nothing
// back to its host. Opened by name ("QRCodeController") by the monitor-scan page.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/camera/MetadataOutput.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/animation/LayerAnimation.h"
#include "platform/ui/controllers/ViewController.h"

namespace camera {
class CaptureSession;
}

class QRCodeController : public ui::ViewController,
                         public camera::MetadataOutputObjectsDelegate,
                         public ui::AlertViewDelegate,
                         public ui::AlertViewCancelDelegate {
 public:
  static constexpr int kLineTag = 1872637;
  static constexpr char kLineAnimationKey[] = "LineAnimation";

  QRCodeController();
  // Made on first use and kept; nothing shows it.
  static std::shared_ptr<QRCodeController> getQRCodeControllerClassInstance();

  void viewDidLoad() override;
  void instanceDevice();
  void setOverlayPickerView();
  void addAnimation();
  void removeAnimation();
  // The line's sweep: from `fromY` to `toY` in `time` seconds, `rep` times, kept at its end.
  static ui::BasicAnimation moveYTime(double time, double fromY, double toY, double rep);
  // Fades the panel out and takes it off its host.
  void selfRemoveFromSuperview();
  // The same, as an action; nothing connects it.
  void dismissOverlayView(ui::Object& sender);

  void captureOutputDidOutputMetadataObjects(camera::MetadataOutput& output,
                                             const std::vector<camera::MetadataObject>& objects) override;
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override;
  void alertViewCancel(ui::AlertView& alert) override;

  const std::shared_ptr<camera::CaptureSession>& session() const { return session_; }
  int line_tag() const { return line_tag_; }

 private:
  std::shared_ptr<camera::CaptureSession> session_;
  std::shared_ptr<camera::MetadataOutput> output_;
  int line_tag_ = 0;
  std::optional<std::uint64_t> runningObservation_;
};
