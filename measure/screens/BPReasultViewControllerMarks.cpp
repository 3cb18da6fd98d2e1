// The result screen's mood and medicine marks, each written back into the reading (and queued with change
// type 3), and the deletion of the reading (queued with change type 2).

#include "common/notifications/MeasureNotifications.h"
#include "common/notifications/ReadingNotifications.h"
#include "common/statistics/StatisticsData.h"
#include "measure/screens/BPReasultViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/Button.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/BPMeasureResult.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"

namespace {

// The statistics category shared by mark presses and the delete event.
constexpr char kMarkCategory[] = "结果记录";
// The message of the confirmation alert shown before deleting.
constexpr char kDeleteQuestion[] = "删除该测量结果？";

// Both trend lists are told to refresh, with the screen as sender.
void postListRefreshes(const void* screen) {
  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  center.post(kRefreshBPTrendTableViewDataNotification, screen);
  center.post(kRefreshHeartRateTableViewDataNotification, screen);
}

// The owner's cloud user number as a plain number formatter writes it.
std::string numberText(const std::optional<std::int64_t>& number) {
  return number ? std::to_string(*number) : std::string();
}

}  // namespace

// The mood buttons are held strongly, but Yes and No are weak and may come back null. Callers skip
// a null button.
std::shared_ptr<ui::Button> BPReasultViewController::markButton(MarkButton button) const {
  switch (button) {
    case MarkButton::Good:
      return goodButton_;
    case MarkButton::SoSo:
      return normalButton_;
    case MarkButton::Bad:
      return badButton_;
    case MarkButton::Yes:
      return yesButton_.lock();
    case MarkButton::No:
      return noButton_.lock();
  }
  return nullptr;
}

// Every button on the card gets its picture for selected or unselected. For example, card {Good,
// SoSo, Bad} with SoSo selected gives SoSo the selected picture and the other two the unselected
// one. With nothing selected, all show unselected.
void BPReasultViewController::showMarkSelection(const std::vector<MarkButton>& card,
                                                std::optional<MarkButton> selected) {
  for (MarkButton each : card)
    if (auto button = markButton(each))
      button->setBackgroundImage(ui::Image::named(markPicture(each, each == selected)));
}

// Needs a reading, since measureResult_ is used without a check. The mood card is repainted only
// when the stored mood counts as shown; the medicine card is always repainted.
void BPReasultViewController::showMarks() {
  if (isShownMood(measureResult_->bpMood()))
    showMarkSelection({kMoodButtons.begin(), kMoodButtons.end()}, shownMood(measureResult_->bpMood()));
  showMarkSelection({kMedicineButtons.begin(), kMedicineButtons.end()},
                    shownMedicine(measureResult_->takeMedicine()));
}

// The press is counted even when there is no reading. The card is repainted and the reading saved
// again only when pressMark yields a saved value, and the other mark is passed on unchanged. Lists
// refresh on every press; the history view refreshes only for medicine presses.
void BPReasultViewController::markButtonPressed(MarkButton button) {
  StatisticsData::getRecordCalculateEvent(kMarkCategory, markEventKey(button));
  const bool mood = isMoodButton(button);
  if (measureResult_) {
    const MarkPress press =
        pressMark(button, mood ? measureResult_->bpMood() : measureResult_->takeMedicine());
    if (press.saved) {
      if (mood) {
        showMarkSelection({kMoodButtons.begin(), kMoodButtons.end()}, press.selected);
        resave(press.saved, measureResult_->takeMedicine());
      } else {
        showMarkSelection({kMedicineButtons.begin(), kMedicineButtons.end()}, press.selected);
        resave(measureResult_->bpMood(), press.saved);
      }
    }
  }
  postListRefreshes(this);
  if (!mood) platform::NotificationCenter::defaultCenter().post(kBPHistoryViewShouldRefreshNotification);
}

// Saves the reading again with the given marks. Its other fields are copied, a missing field
// becomes an empty Value, a missing date a default Date and a missing wave empty Data. The zeros
// are passed as they stand.
void BPReasultViewController::resave(std::optional<std::int64_t> mood, std::optional<std::int64_t> medicine) {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  const std::string holderNumber = holder ? numberText(holder->cloudSerialNumber()) : std::string();
  const BPMeasureResult& reading = *measureResult_;
  // The edit stores the owner's number in deviceID, so an edited reading of the holder is known by it.
  const bool holders =
      !memberUser_ ||
      (holder && (reading.deviceID() == holderNumber || reading.bpMeasureID() == holderNumber));
  const platform::Value moodValue = mood ? platform::Value(*mood) : platform::Value();
  const platform::Value medicineValue = medicine ? platform::Value(*medicine) : platform::Value();
  auto value = [](const auto& field) { return field ? platform::Value(*field) : platform::Value(); };
  const platform::Date measured = reading.bpMeasureDate().value_or(platform::Date{});
  const platform::Data wave = reading.wave().value_or(platform::Data{});
  const std::string deviceName = reading.deviceSource().value_or("");
  if (holders) {
    NXBPMeasureResultLocalSaver::fillUpNewAllInfoAndSaveToDatabaseWithBPMeasureResult(
        measureResult_, value(reading.sys()), value(reading.dia()), value(reading.pulse()),
        value(reading.isIHB()), value(reading.wHO()), 0, 0, measured, wave, 0, deviceName, holderNumber,
        reading.bpMeasureNote(), moodValue, 0, medicineValue);
  } else {
    // A member's reading is saved under the member's number and with memberUser_.
    NXBPMeasureResultLocalSaver::fillUpNewAllInfoAndSaveToDatabaseWithBPMeasureResult(
        measureResult_, value(reading.sys()), value(reading.dia()), value(reading.pulse()),
        value(reading.isIHB()), value(reading.wHO()), 0, 0, measured, wave, 0, deviceName,
        numberText(memberUser_->memberCloudSerialNumber()), reading.bpMeasureNote(), moodValue, 0,
        medicineValue, memberUser_);
  }
}

// --- Deletion ---------------------------------------------------------------------------------------------

void BPReasultViewController::delBPDataButton() {
  // Cancel becomes button index 0 and OK index 1, and this screen receives the choice.
  deleteAlert_ = std::make_shared<ui::AlertView>("", kDeleteQuestion, weakAs<ui::AlertViewDelegate>(),
                                                 platform::localized("Cancel"),
                                                 std::vector<std::string>{platform::localized("OK")});
  deleteAlert_->show();
}

// The alert is dismissed before anything else. Index 0 only closes it, and this also serves the
// hotline message; any other index deletes the reading.
void BPReasultViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  alertView.dismissWithClickedButtonIndex(buttonIndex, true);
  if (buttonIndex == 0) return;
  deleteReading();
}

// The delete event is counted even with no reading. The reading is then wrapped as a one-item
// selection and given to the member or holder delete.
void BPReasultViewController::deleteReading() {
  StatisticsData::getRecordCalculateEvent(kMarkCategory, "详情页面删除点击");
  if (!measureResult_) return;
  selectIndexArray_ = {measureResult_};
  if (memberUser_) {
    NXBPMeasureResultLocalSaver::deleteMemberUserBPMeasureResultWithMeasureResultDataArray(selectIndexArray_,
                                                                                           memberUser_);
  } else {
    NXBPMeasureResultLocalSaver::deleteBPMeasureResultWithMeasureResultDataArray(
        selectIndexArray_, NXUserDatabaseControllerYQ::getCurrentUser());
  }
  postListRefreshes(this);
  platform::NotificationCenter::defaultCenter().post(kBPHistoryViewShouldRefreshNotification);
  // Leaves the screen only after the lists and the history have been told to refresh.
  back();
}
