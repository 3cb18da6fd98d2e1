#pragma once
// The two byte streams of an accessory session. A stream reports to its delegate on the main run loop, and
// only while it is open and scheduled there: opened, bytes to read, room to write, an error, the end.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/accessory/SessionChannel.h"

namespace accessory {

enum class StreamEvent { OpenCompleted, HasBytesAvailable, HasSpaceAvailable, ErrorOccurred, EndEncountered };
enum class StreamStatus { NotOpen, Open, AtEnd, Closed, Error };

class Stream;

class StreamDelegate {
 public:
  virtual ~StreamDelegate() = default;
  virtual void stream(Stream& stream, StreamEvent event) = 0;
};

class Stream : public std::enable_shared_from_this<Stream> {
 public:
  virtual ~Stream() = default;

  void setDelegate(std::weak_ptr<StreamDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<StreamDelegate> delegate() const { return delegate_.lock(); }
  void scheduleInRunLoop() { scheduled_ = true; }
  void removeFromRunLoop() { scheduled_ = false; }
  void open();
  void close();
  StreamStatus streamStatus() const { return status_; }

  // The session's channel changed; the stream decides what its delegate hears.
  virtual void channelChanged(ChannelChange change) = 0;

 protected:
  explicit Stream(std::shared_ptr<SessionChannel> channel) : channel_(std::move(channel)) {}
  // The events that are due right after opening.
  virtual void opened() = 0;
  void report(StreamEvent event);

  std::shared_ptr<SessionChannel> channel_;
  StreamStatus status_ = StreamStatus::NotOpen;

 private:
  std::weak_ptr<StreamDelegate> delegate_;
  bool scheduled_ = false;
};

class InputStream : public Stream {
 public:
  explicit InputStream(std::shared_ptr<SessionChannel> channel) : Stream(std::move(channel)) {}

  bool hasBytesAvailable() const;
  // Bytes read (0 when none wait), or -1 when the stream is not open.
  long read(std::uint8_t* buffer, std::size_t capacity);
  void channelChanged(ChannelChange change) override;

 private:
  void opened() override;
};

class OutputStream : public Stream {
 public:
  explicit OutputStream(std::shared_ptr<SessionChannel> channel) : Stream(std::move(channel)) {}

  bool hasSpaceAvailable() const;
  // Bytes taken (0 when the accessory has no room now), or -1 when the stream is not open or broken.
  long write(const std::uint8_t* bytes, std::size_t length);
  void channelChanged(ChannelChange change) override;

 private:
  void opened() override;
};

}  // namespace accessory
