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
  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  center.addObserver(
      this, kBPHistoryViewShouldRefreshNotification,
      [this](const platform::Notification&) { noteNewestEntry(); }, nullptr, lifetime_.liveness());
  center.addObserver(
      this, kUploadBatchAcceptedNotification,
      [this](const platform::Notification& notification) {
        if (std::optional<AcceptedUploadBatch> batch = AcceptedUploadBatch::from(notification))
          noteAcceptedBatch(*batch);
      },
      nullptr, lifetime_.liveness());
}

ReadingUploadWatch::~ReadingUploadWatch() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  if (stallTimer_) stallTimer_->invalidate();
}

std::optional<ReadingUploadWatch::QueuedEntry> ReadingUploadWatch::queuedEntry(const std::string& readingID) {
  if (!seen_.contains(readingID)) findQueued(readingID);
  auto seen = seen_.find(readingID);
  return seen == seen_.end() ? std::nullopt : std::optional(seen->second);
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

void ReadingUploadWatch::noteAcceptedBatch(const AcceptedUploadBatch& batch) {
  if (batch.dataType != dataType_ || batch.owner != owner_) return;
  for (const std::string& reading : batch.readings)
    if (reading == followed_ || seen_.contains(reading)) carried_.insert(reading);
  if (!settled_) return;
  if (carried_.contains(followed_)) {
    settle(Verdict::uploaded);
    return;
  }
  startStallLimit();
}

ReadingUploadWatch::InQueue ReadingUploadWatch::findQueued(const std::string& readingID) {
  std::optional<Cloud4GenerateLogClass::FoundActionLog> found =
      Cloud4GenerateLogClass().findActionLogWithDataType(
          dataType_, owner_, [&](const platform::Value& entry) { return readingOf(entry) == readingID; });
  if (!found) return InQueue::unreadable;
  if (!found->entry) return InQueue::absent;
  seen_.try_emplace(readingID, QueuedEntry{*found->entry, found->queueLength});
  return InQueue::there;
}

void ReadingUploadWatch::follow(const std::string& readingID, double stallLimitSeconds,
                                std::function<void(Verdict)> settled) {
  followed_ = readingID;
  stallLimitSeconds_ = stallLimitSeconds;
  settled_ = std::move(settled);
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

// Accepted batches are told before their entries leave the queue: an entry gone that none carried went
// some other way.
void ReadingUploadWatch::look() {
  if (carried_.contains(followed_)) {
    settle(Verdict::uploaded);
    return;
  }
  switch (findQueued(followed_)) {
    case InQueue::there:
      return;
    case InQueue::unreadable:
      settle(Verdict::queueUnreadable);
      return;
    case InQueue::absent:
      settle(seen_.contains(followed_) ? Verdict::leftQueue : Verdict::notQueued);
      return;
  }
}

void ReadingUploadWatch::settle(Verdict verdict) {
  if (!settled_) return;
  if (stallTimer_) stallTimer_->invalidate();
  std::function<void(Verdict)> settled = std::move(settled_);
  settled_ = nullptr;
  settled(verdict);
}
