// Push notifications: the device token, each push the person opened turned into a pending entry for the
// home screen's routing (and the discover tab's red dot), its count event, and a pushed article downloaded
// at once. Only the first push after a return to the foreground is routed; one that arrives while the
// application is in use drops what was pending.

#include <map>

#include "app/delegate/AppDelegate.h"
#include "app/push/PushPayload.h"
#include "common/shell/ApplicationDelegateState.h"
#include "common/shell/HomeScreen.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "platform/audio/SystemSound.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Application.h"
#include "store/NXCommDataController.h"

namespace {

using platform::Value;
namespace vocabulary = statistics_vocabulary;

constexpr char kSystemSoundsFolder[] = "/System/Library/Audio/UISounds/";
constexpr char kIncomingPushSound[] = "sms-received1.caf";

Value unreadEntry(std::initializer_list<std::pair<const std::string, Value>> fields) {
  Value entry = Value::makeDictionary(fields);
  entry.set("hasRead", 0);
  return entry;
}

void replacePendingEntries() {
  ApplicationDelegateState& state = ApplicationDelegateState::shared();
  state.tempLearnArray = platform::Array{};
  state.tempBPKnowledgeArray = platform::Array{};
  state.tempBPMeasuringArray = platform::Array{};
}

void clearBadge() {
  ui::Application::shared().setIconBadgeNumber(0);
  NXCommDataController::clearBadgeNumber();
}

}  // namespace

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const platform::Data& token) {
  platform::UserDefaults::standard().setString("myToken", deviceTokenText(token));
  push::PushService::shared().bindDeviceToken(token);
}

void AppDelegate::didReceiveRemoteNotification(const Value& userInfo) {
  audio::SystemSound& sounds = audio::SystemSound::shared();
  sounds.play(sounds.createSystemSound(std::string(kSystemSoundsFolder) + kIncomingPushSound));
  clearBadge();
  takeNotification(userInfo, LaunchEnterForegroundFlag ? PushArrival::Opened : PushArrival::InUse);
  LaunchEnterForegroundFlag = false;
}

void AppDelegate::handleLaunchNotification(const Value& launchOptions) {
  const Value& notification = launchOptions[push::kLaunchOptionsRemoteNotificationKey];
  if (!notification.isNull()) takeNotification(notification, PushArrival::Launch);
}

void AppDelegate::takeNotification(const Value& userInfo, PushArrival arrival) {
  std::optional<PushPayload> payload = readPushPayload(userInfo);
  replacePendingEntries();
  if (!payload) return;
  ApplicationDelegateState& state = ApplicationDelegateState::shared();
  // A push that arrives while the application is in use was not opened by the person: it takes no entry.
  bool opened = arrival != PushArrival::InUse;
  // At a launch the home screen routes the entries when it loads.
  auto route = [arrival] {
    if (arrival == PushArrival::Opened) HomeScreen::sharedHomePage()->isLearnInformationRead();
  };
  if (payload->pushType == kPushMeasure) {
    if (!opened) return;
    StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryHistory, vocabulary::kEventMeasurePush);
    state.tempBPMeasuringArray->push_back(unreadEntry(
        {{"pushType", kPushMeasure}, {"userId", payload->userId}, {"dataId", payload->otherInfo}}));
    route();
    return;
  }
  if (payload->pushType != kPushArticle) return;
  if (opened) {
    std::int64_t kind = payload->otherInfoKey.integerValue();
    if (kind == kPushMorningTip) {
      StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryDiscover,
                                              vocabulary::kEventMorningTipPush);
      state.tempLearnArray->push_back(unreadEntry({{"dataId", payload->otherInfo}}));
    } else if (kind == kPushBloodPressureKnowledge) {
      StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryDiscover, vocabulary::kEventKnowledgePush);
      state.tempBPKnowledgeArray->push_back(unreadEntry({{"dataId", payload->otherInfo}}));
    }
    route();
  }
  NXCommDataController::downloadBPKnowledgeData(payload->otherInfo);
  NXCommDataController::clearBadgeNumber();
}

std::optional<std::string> AppDelegate::getOperateType(const std::string& operation) {
  if (operation.starts_with(push::kRegisterOperation)) return "客户端注册设备";
  static const std::map<std::string, std::string> kLabels = {
      {push::kUnregisterOperation, "客户端设备注销"},
      {push::kBindDeviceTokenOperation, "绑定 PushDeviceToken"},
      {push::kSetAliasOperation, "客户端设置别名"},
      {push::kUnsetAliasOperation, "客户端取消别名"},
      {push::kSubscribeOperation, "客户端设置主题"},
      {push::kUnsubscribeOperation, "客户端取消主题"},
      {push::kSetAccountOperation, "客户端设置账号"},
      {push::kUnsetAccountOperation, "客户端取消账号"},
      {push::kOpenAppNotifyOperation, "统计客户端"},
      {push::kAllAliasOperation, "获取Alias设置信息"},
      {push::kAllTopicOperation, "获取Topic设置信息"}};
  auto found = kLabels.find(operation);
  if (found == kLabels.end()) return std::nullopt;
  return found->second;
}
