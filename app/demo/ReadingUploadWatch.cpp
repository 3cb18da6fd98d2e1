#include "app/demo/ReadingUploadWatch.h"

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "common/notifications/ReadingNotifications.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

std::optional<std::string> readingOf(const platform::Value& entry) {
  const platform::Value& identifier = entry["PhoneDataID"];
  return identifier.isString() ? std::optional(identifier.string()) : std::nullopt;
}

}  // namespace

ReadingUploadWatch::ReadingUploadWatch(int dataType, std::string owner)
    : dataType_(dataType), owner_(std::move(owner)) {
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kBPHistoryViewShouldRefreshNotification,
      [this](const platform::Notification&) { noteNewestEntry(); }, nullptr, lifetime_.liveness());
}

ReadingUploadWatch::~ReadingUploadWatch() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  if (stallTimer_) stallTimer_->invalidate();
}

std::optional<ReadingUploadWatch::QueuedEntry> ReadingUploadWatch::queuedEntry(const std::string& readingID) {
  if (auto seen = seen_.find(readingID); seen != seen_.end()) return seen->second;
  return findQueued(readingID);
}

std::size_t ReadingUploadWatch::queueLength() const {
  return Cloud4GenerateLogClass().countActionLogWithDataType(dataType_, owner_);
}

// Only the newest entry is read: the queue may hold years of readings that never reached the cloud.
void ReadingUploadWatch::noteNewestEntry() {
  Cloud4GenerateLogClass logs;
  const std::size_t length = logs.countActionLogWithDataType(dataType_, owner_);
  if (length == 0) return;
  platform::Array newest = logs.readActionLogsWithDataType(dataType_, owner_, length - 1, 1);
  if (newest.empty()) return;
  if (std::optional<std::string> reading = readingOf(newest.front()))
    seen_.try_emplace(*reading, QueuedEntry{newest.front(), length});
}

std::optional<ReadingUploadWatch::QueuedEntry> ReadingUploadWatch::findQueued(const std::string& readingID) {
  Cloud4GenerateLogClass logs;
  const std::size_t length = logs.countActionLogWithDataType(dataType_, owner_);
  if (length == 0) return std::nullopt;
  for (const platform::Value& entry : logs.readActionLogWithDataType(dataType_, owner_)) {
    if (readingOf(entry) == readingID)
      return seen_.try_emplace(readingID, QueuedEntry{entry, length}).first->second;
  }
  return std::nullopt;
}

void ReadingUploadWatch::follow(const std::string& readingID, double stallLimitSeconds,
                                std::function<void(Verdict)> settled) {
  followed_ = readingID;
  stallLimitSeconds_ = stallLimitSeconds;
  settled_ = std::move(settled);
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kUploadDataSuccessNotification,
      [this](const platform::Notification&) {
        startStallLimit();
        look();
      },
      nullptr, lifetime_.liveness());
  startStallLimit();
  look();
}

void ReadingUploadWatch::startStallLimit() {
  if (stallTimer_) stallTimer_->invalidate();
  stallTimer_ = platform::RunLoop::main().scheduleTimer(
      stallLimitSeconds_, false,
      [this](platform::Timer&) {
        look();
        settle(Verdict::stalled);
      },
      lifetime_.liveness());
}

// Gone from the queue means taken by the cloud, for an entry that was there.
void ReadingUploadWatch::look() {
  if (findQueued(followed_)) return;
  settle(seen_.contains(followed_) ? Verdict::uploaded : Verdict::notQueued);
}

void ReadingUploadWatch::settle(Verdict verdict) {
  if (!settled_) return;
  platform::NotificationCenter::defaultCenter().removeObserver(this, kUploadDataSuccessNotification);
  if (stallTimer_) stallTimer_->invalidate();
  std::function<void(Verdict)> settled = std::move(settled_);
  settled_ = nullptr;
  settled(verdict);
}
