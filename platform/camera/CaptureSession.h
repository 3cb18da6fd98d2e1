#pragma once
// The capture pipeline from the camera to its outputs. Running, it reads the picture the camera is pointed
// at when it starts and each time the camera is pointed at another, and hands the codes to its metadata
// outputs. Observers hear every change of its running state, at once, with the new state.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace camera {

class CaptureDeviceInput;
class MetadataOutput;

inline constexpr char kCaptureSessionPresetHigh[] = "AVCaptureSessionPresetHigh";

class CaptureSession : public std::enable_shared_from_this<CaptureSession> {
 public:
  using RunningObserver = std::function<void(bool running)>;

  ~CaptureSession();

  const std::string& sessionPreset() const { return preset_; }
  void setSessionPreset(std::string preset) { preset_ = std::move(preset); }
  void addInput(std::shared_ptr<CaptureDeviceInput> input);
  void addOutput(std::shared_ptr<MetadataOutput> output);
  const std::vector<std::shared_ptr<CaptureDeviceInput>>& inputs() const { return inputs_; }

  void startRunning();
  void stopRunning();
  bool isRunning() const { return running_; }

  // The observation's id, for removing it.
  std::uint64_t addRunningObserver(RunningObserver observer);
  void removeRunningObserver(std::uint64_t id);

  // The camera was pointed at another picture.
  void cameraPictureChanged();

 private:
  void setRunning(bool running);
  void readPicture();

  std::string preset_;
  std::vector<std::shared_ptr<CaptureDeviceInput>> inputs_;
  std::vector<std::shared_ptr<MetadataOutput>> outputs_;
  bool running_ = false;
  // Counts the starts and stops, so that codes read in one run are not reported in another.
  std::uint64_t generation_ = 0;
  std::map<std::uint64_t, RunningObserver> observers_;
  std::uint64_t nextObserver_ = 1;
};

}  // namespace camera
