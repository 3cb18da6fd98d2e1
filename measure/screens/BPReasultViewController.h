#pragma once
// The result screen: one stored reading with its level (picture, text, colour), its pressures in the chosen
// unit and its pulse; in every opening but the guest's also the interpretation text and the mood and
// medicine marks. It reads the reading aloud from voice clips, asks the cloud for the interpretation and,
// after each upload, for a family-doctor warning, which slides a doctor button in. Split by concern:
// BPReasultViewControllerMarks.cpp (marks and deletion), ...Voice.cpp (read-out), ...Doctor.cpp (doctor
// warning), ...Knowledge.cpp (interpretation).

#include <memory>
#include <string>
#include <vector>

#include "BPHistory/share/CustomEditSheet.h"
#include "measure/result/DoctorWarning.h"
#include "measure/result/ReadingMarks.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/graphics/Image.h"

class BPMeasureResult;
class MemberUser;
struct ResultValues;

namespace ui {
class AnimatedGifView;
class Button;
class ImageView;
class Label;
class ScrollView;
class TextView;
class View;
}  // namespace ui

class BPReasultViewController : public ui::ViewController,
                                public ui::AlertViewDelegate,
                                public CustomEditSheetDelegate {
 public:
  static constexpr char kInterfaceName[] = "BPReasultViewController";
  static constexpr char kMeasureMode[] = "Measure";
  static constexpr char kGuestMode[] = "Guest";
  static constexpr double kNavigationTitleMargin = 60;
  static constexpr double kVoiceFrameSeconds = 0.3;
  static constexpr double kDoctorSlideTickSeconds = 0.001;
  static constexpr int kInterpretationQueue = 123;
  static constexpr int kDoctorWarningQueue = 10;

  BPReasultViewController(std::shared_ptr<BPMeasureResult> measureResult = nullptr,
                          std::shared_ptr<MemberUser> memberUser = nullptr, std::string pageFrom = {});
  ~BPReasultViewController() override;

  // The reading and member of a screen made while the measurement ran (its view loaded ahead); set before
  // the view is first used.
  void setReading(std::shared_ptr<BPMeasureResult> measureResult, std::shared_ptr<MemberUser> memberUser);
  const std::shared_ptr<BPMeasureResult>& measureResult() const { return measureResult_; }
  const std::shared_ptr<MemberUser>& memberUser() const { return memberUser_; }
  const std::string& pageFrom() const { return pageFrom_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void back();
  // The text's size at the screen's width, system font 18, wrapping by characters (titleTextSizeArray).
  void titleArray(const std::string& text);
  const std::vector<ui::Size>& titleTextSizeArray() const { return titleTextSizeArray_; }

  // Marks and deletion (BPReasultViewControllerMarks.cpp).
  void markButtonPressed(MarkButton button);
  void delBPDataButton();
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  // The read-out (BPReasultViewControllerVoice.cpp).
  void voiceMeasureReasultButtonPressed();
  void startPlaying();
  void appWillBackground();
  bool voiceFlag() const { return voiceFlag_; }
  const std::vector<std::string>& arrayOfTracks() const { return arrayOfTracks_; }
  int lianxunPlay() const { return lianxunPlay_; }

  // The family-doctor warning (BPReasultViewControllerDoctor.cpp).
  void isNeedDoctorConnect();
  void onTimer();
  void doctorWarningButton();
  void showDoctorAction(const platform::Value& reply);
  void showAction();
  void callUsButtonPressed();
  const platform::Value& doctorWraningDic() const { return doctorWraningDic_; }

  // The interpretation (BPReasultViewControllerKnowledge.cpp).
  void bpReasultKnowledge();

  // Sharing and the guest's sign-in (BPReasultViewControllerShare.cpp).
  void shareButtonPressed();
  void editSheet(CustomEditSheet& sheet, std::int64_t buttonIndex) override;
  // The level, result, mood and medicine cards as they show now, each at its own size.
  std::vector<ui::ImagePtr> getAllCardViewImage();
  void guestLoginPressed();

 private:
  bool isGuest() const { return pageFrom_ == kGuestMode; }
  void layOutNormalCards(double noteHeight);
  void addShareButton();
  void show(const ResultValues& values);
  void showMarks();
  void showMarkSelection(const std::vector<MarkButton>& card, std::optional<MarkButton> selected);
  std::shared_ptr<ui::Button> markButton(MarkButton button) const;
  void resave(std::optional<std::int64_t> mood, std::optional<std::int64_t> medicine);
  void deleteReading();
  void showDoctorButtonIfDue();
  void fillDoctorCard(const DoctorCard& card);
  void showInterpretation(const std::string& interpretation);

  void addTimer();
  void removeTimer();
  void runTimePage();
  void playTrack(std::size_t index);
  void trackFinished();
  void stopReadOut();

  std::shared_ptr<BPMeasureResult> measureResult_;
  std::shared_ptr<MemberUser> memberUser_;
  std::string pageFrom_;
  std::vector<std::string> titleTextArray_;
  std::vector<ui::Size> titleTextSizeArray_;
  std::vector<std::shared_ptr<BPMeasureResult>> selectIndexArray_;
  std::shared_ptr<ui::AlertView> deleteAlert_;

  // The read-out.
  std::vector<std::string> arrayOfTracks_;
  std::shared_ptr<audio::AudioPlayer> avAudioPlayer_;
  int lianxunPlay_ = 0;
  bool voiceFlag_ = false;
  int voiceCount_ = 0;
  platform::TimerRef voiceTimer_;

  // The doctor warning.
  platform::TimerRef timer_;
  platform::Value doctorWraningDic_;
  float count_ = 0;
  std::shared_ptr<ui::AnimatedGifView> gifView_;

  // Outlets.
  std::shared_ptr<ui::View> bpLevelView_;
  std::shared_ptr<ui::ImageView> bpLevelImageView_;
  std::shared_ptr<ui::Label> bpLevelLabel_;
  std::shared_ptr<ui::View> bpReasultView_;
  std::shared_ptr<ui::Label> bpSys_, bpDia_, sysUnitLabel_, diaUnitLabel_, heartLabel_;
  std::weak_ptr<ui::TextView> bpMeasureNote_;
  std::weak_ptr<ui::View> bpMeasureNoteLine_;
  std::shared_ptr<ui::View> userMoodView_;
  std::shared_ptr<ui::Button> goodButton_, normalButton_, badButton_;
  std::shared_ptr<ui::View> takeMedicineView_;
  std::weak_ptr<ui::Button> yesButton_, noButton_;
  std::shared_ptr<ui::View> guestReasultView_;
  std::shared_ptr<ui::Label> guestbpSys_, guestbpDia_, guestsysUnitLabel_, guestdiaUnitLabel_,
      guestheartLabel_;
  std::shared_ptr<ui::ImageView> guestbpLevelImageView_;
  std::shared_ptr<ui::Button> guestLogin_;
  std::weak_ptr<ui::ScrollView> bpResultScrollView_;
  std::shared_ptr<ui::Button> voiceMeasureReasultButton_;
  std::weak_ptr<ui::Button> DelBPDataButton_;
  std::shared_ptr<ui::Button> delBPDataButton_;
  std::weak_ptr<ui::View> doctorButtonView_;
  std::shared_ptr<ui::View> doctorView_;
  std::weak_ptr<ui::Label> doctorWarningLabel_, doctorWarningLevel_, doctorWarningBPLabel_,
      doctorWarningUnitLabel_;
  std::weak_ptr<ui::Label> doctorWarningData_[3], doctorWarningUnit_[3], doctorWarningDate_[3];
  std::weak_ptr<ui::ImageView> doctorWarningStateImage_[3];
  std::weak_ptr<ui::TextView> doctorWarningNote_;
  std::weak_ptr<ui::ImageView> doctorWarningImageView_;
};
