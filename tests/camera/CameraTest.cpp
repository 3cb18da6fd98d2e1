// The camera stand-in: codes read from the picture it is pointed at, reported by a running session to its
// metadata output on the main queue, and a phone without a camera.

#include <gmock/gmock.h>

#include "platform/camera/CaptureDevice.h"
#include "platform/camera/CaptureSession.h"
#include "platform/camera/CodeReader.h"
#include "platform/camera/MetadataOutput.h"
#include "platform/foundation/Configuration.h"
#include "tests/support/TestEnvironment.h"

namespace {

using ::testing::ElementsAre;

// Pictures come from the folder named by the NX_CAMERA_PICTURES build setting.
const std::filesystem::path kPictures = NX_CAMERA_PICTURES;

ui::ImagePtr picture(const std::string& name) {
  return ui::Image::fromFile(kPictures / name);
}

// Each delivery is recorded as its list of code texts in order, so tests can compare deliveries
// with nested ElementsAre.
struct Reports : camera::MetadataOutputObjectsDelegate {
  void captureOutputDidOutputMetadataObjects(camera::MetadataOutput&,
                                             const std::vector<camera::MetadataObject>& objects) override {
    std::vector<std::string> texts;
    for (const auto& object : objects) texts.push_back(object.stringValue);
    deliveries.push_back(texts);
  }
  std::vector<std::vector<std::string>> deliveries;
};

class CameraTest : public nxtest::TestEnvironment {
 protected:
  // A session from the camera to a metadata output asking for QR codes.
  void makeSession() {
    session = std::make_shared<camera::CaptureSession>();
    // The input is added only when the device gives one; on a phone without a camera the session
    // is built with no input, which APhoneWithoutACamera relies on.
    if (auto input =
            camera::CaptureDeviceInput::deviceInputWithDevice(camera::CaptureDevice::defaultVideoDevice()))
      session->addInput(input);
    output = std::make_shared<camera::MetadataOutput>();
    output->setMetadataObjectsDelegate(reports);
    session->addOutput(output);
    // The QR type is asked for after the output joins the session; OnlyTheKindsAskedForAreReported
    // replaces this list afterwards.
    output->setMetadataObjectTypes({camera::kMetadataObjectTypeQRCode});
  }

  std::shared_ptr<Reports> reports = std::make_shared<Reports>();
  std::shared_ptr<camera::CaptureSession> session;
  std::shared_ptr<camera::MetadataOutput> output;
};

TEST_F(CameraTest, APictureOfOneCodeIsReadWithItsKindAndPlace) {
  std::vector<camera::MetadataObject> codes = camera::readCodes(*picture("one-code.svg"));
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].type, camera::kMetadataObjectTypeQRCode);
  EXPECT_EQ(codes[0].stringValue, "NX-CARD-0001");
  // The code is 210 points square at (45, 45); zbar places it by the centres of its corner modules.
  EXPECT_NEAR(codes[0].bounds.midX(), 150, 6);
  EXPECT_NEAR(codes[0].bounds.midY(), 150, 6);
  EXPECT_TRUE(camera::readCodes(*picture("no-code.svg")).empty());
}

TEST_F(CameraTest, TwoCodesInOnePictureComeTopmostFirst) {
  std::vector<camera::MetadataObject> codes = camera::readCodes(*picture("two-codes.svg"));
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[0].stringValue, "FIRST-CODE-0001");
  EXPECT_EQ(codes[1].stringValue, "SECOND-CODE-0002");
}

TEST_F(CameraTest, ARunningSessionReportsOnTheMainQueueWhatTheCameraIsPointedAt) {
  camera::CaptureDevice::pointAt(picture("one-code.svg"));
  makeSession();
  EXPECT_THAT(output->availableMetadataObjectTypes(), ::testing::Contains(camera::kMetadataObjectTypeQRCode));
  std::vector<bool> states;
  // The observer's id is kept so it can be removed before the final restart.
  std::uint64_t observation =
      session->addRunningObserver([&states](bool running) { states.push_back(running); });

  session->startRunning();
  // Reports are delivered on the main queue, so nothing arrives until runUntilIdle runs it.
  EXPECT_TRUE(reports->deliveries.empty());
  runUntilIdle();
  EXPECT_THAT(reports->deliveries, ElementsAre(ElementsAre("NX-CARD-0001")));

  // Pointed at another picture while running: read again.
  camera::CaptureDevice::pointAt(picture("two-codes.svg"));
  runUntilIdle();
  ASSERT_EQ(reports->deliveries.size(), 2u);
  EXPECT_THAT(reports->deliveries[1], ElementsAre("FIRST-CODE-0001", "SECOND-CODE-0002"));

  // A read that lands after the session stopped is not reported; a stopped session reads nothing.
  camera::CaptureDevice::pointAt(picture("one-code.svg"));
  // The read for one-code.svg is still queued when the session stops, so it is dropped, and the
  // later pointAt produces no read; the count stays at 2.
  session->stopRunning();
  camera::CaptureDevice::pointAt(picture("two-codes.svg"));
  runUntilIdle();
  EXPECT_EQ(reports->deliveries.size(), 2u);

  session->removeRunningObserver(observation);
  session->startRunning();
  // With the observer removed, the second start is not seen: states holds only the first start and
  // the stop.
  EXPECT_THAT(states, ElementsAre(true, false));
}

TEST_F(CameraTest, OnlyTheKindsAskedForAreReported) {
  camera::CaptureDevice::pointAt(picture("one-code.svg"));
  makeSession();
  output->setMetadataObjectTypes({camera::kMetadataObjectTypeEAN13Code, "no.such.kind"});
  // The unknown kind is dropped from the list; EAN-13 is kept, but the picture holds only a QR
  // code, so nothing is reported.
  EXPECT_THAT(output->metadataObjectTypes(), ElementsAre(camera::kMetadataObjectTypeEAN13Code));
  session->startRunning();
  runUntilIdle();
  EXPECT_TRUE(reports->deliveries.empty());
}

TEST_F(CameraTest, APhoneWithoutACameraOpensNoInputAndReadsNothing) {
  camera::CaptureDevice::setCameraAvailable(false);
  camera::CaptureDevice::pointAt(picture("one-code.svg"));
  platform::Error error;
  EXPECT_EQ(
      camera::CaptureDeviceInput::deviceInputWithDevice(camera::CaptureDevice::defaultVideoDevice(), &error),
      nullptr);
  // Opening the default device fails with kCaptureErrorDeviceNotAvailable.
  EXPECT_EQ(error.code, camera::kCaptureErrorDeviceNotAvailable);
  makeSession();
  EXPECT_TRUE(output->availableMetadataObjectTypes().empty());
  session->startRunning();
  runUntilIdle();
  // Without an input the session still reports that it is running, yet nothing is delivered.
  EXPECT_TRUE(session->isRunning());
  EXPECT_TRUE(reports->deliveries.empty());
}

TEST_F(CameraTest, WithoutAPictureHandedTheCameraSeesTheSettingsFile) {
  // No picture has been pointed at here, so the session takes the file named by the camera.picture
  // setting.
  EXPECT_EQ(camera::CaptureDevice::picture(), nullptr);
  platform::Configuration::shared().set("camera.picture", (kPictures / "one-code.svg").string());
  makeSession();
  session->startRunning();
  runUntilIdle();
  EXPECT_THAT(reports->deliveries, ElementsAre(ElementsAre("NX-CARD-0001")));
}

}  // namespace
