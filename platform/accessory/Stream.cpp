/*
 * A stream opens once, and report() defers each event to the main run loop, dropping it if by then
 * the stream is released, unscheduled, not open or closed. Each subclass's opened() replays what
 * the channel already holds. channelChanged maps channel notices to events: an input stream goes
 * AtEnd when the channel closes, an output stream goes to Error.
 */
#include "platform/accessory/Stream.h"

#include "platform/foundation/RunLoop.h"

namespace accessory {

void Stream::open() {
  // Only a NotOpen stream opens; opening again after a close is ignored.
  if (status_ != StreamStatus::NotOpen) return;
  status_ = StreamStatus::Open;
  report(StreamEvent::OpenCompleted);
  opened();
}

void Stream::close() {
  // Closing only changes the status; events already queued are dropped by report's check when they
  // run.
  status_ = StreamStatus::Closed;
}

void Stream::report(StreamEvent event) {
  std::weak_ptr<Stream> weak = weak_from_this();
  platform::dispatchMain([weak, event] {
    auto self = weak.lock();
    if (!self || !self->scheduled_ || self->status_ == StreamStatus::NotOpen ||
        self->status_ == StreamStatus::Closed) {
      return;
    }
    if (auto delegate = self->delegate_.lock()) delegate->stream(*self, event);
  });
}

bool InputStream::hasBytesAvailable() const {
  // Bytes that came before the end can still be read.
  return (status_ == StreamStatus::Open || status_ == StreamStatus::AtEnd) && channel_->available() > 0;
}

long InputStream::read(std::uint8_t* buffer, std::size_t capacity) {
  if (status_ != StreamStatus::Open && status_ != StreamStatus::AtEnd) return -1;
  return static_cast<long>(channel_->read(buffer, capacity));
}

void InputStream::opened() {
  if (channel_->available() > 0) report(StreamEvent::HasBytesAvailable);
  // A channel closed before opening still ends the stream, through the same path as a later close.
  if (channel_->isClosed()) channelChanged(ChannelChange::Closed);
}

void InputStream::channelChanged(ChannelChange change) {
  if (status_ != StreamStatus::Open) return;
  if (change == ChannelChange::BytesToRead) {
    report(StreamEvent::HasBytesAvailable);
  } else if (change == ChannelChange::Closed) {
    status_ = StreamStatus::AtEnd;
    report(StreamEvent::EndEncountered);
  }
}

bool OutputStream::hasSpaceAvailable() const {
  return status_ == StreamStatus::Open && channel_->space() > 0;
}

long OutputStream::write(const std::uint8_t* bytes, std::size_t length) {
  if (status_ != StreamStatus::Open) return -1;
  return static_cast<long>(channel_->write(bytes, length));
}

void OutputStream::opened() {
  // A closed channel takes precedence, so an output stream never offers room it cannot use.
  if (channel_->isClosed()) {
    channelChanged(ChannelChange::Closed);
  } else if (channel_->space() > 0) {
    report(StreamEvent::HasSpaceAvailable);
  }
}

void OutputStream::channelChanged(ChannelChange change) {
  if (status_ != StreamStatus::Open) return;
  if (change == ChannelChange::RoomToWrite) {
    report(StreamEvent::HasSpaceAvailable);
  } else if (change == ChannelChange::Closed) {
    status_ = StreamStatus::Error;
    report(StreamEvent::ErrorOccurred);
  }
}

}  // namespace accessory
