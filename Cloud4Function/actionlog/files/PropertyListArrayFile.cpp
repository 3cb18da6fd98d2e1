#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>
#include <string_view>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"

namespace fs = std::filesystem;

namespace {

// The XML layout of an array root as the property-list writer produces it.
constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n"
    "<array>\n";
constexpr std::string_view kClosing = "</array>\n</plist>\n";

std::shared_ptr<std::mutex> lockForPath(const fs::path& path) {
  static std::mutex registryMutex;
  static std::map<std::string, std::shared_ptr<std::mutex>> locks;
  std::string key = fs::absolute(path).lexically_normal().string();
  std::lock_guard guard(registryMutex);
  std::shared_ptr<std::mutex>& lock = locks[key];
  if (!lock) lock = std::make_shared<std::mutex>();
  return lock;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool readExactly(int fd, std::string& into, std::size_t length, off_t at) {
  into.assign(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = ::pread(fd, into.data() + done, length - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool writeExactly(int fd, std::string_view bytes, off_t at) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

enum class InPlace { Appended, Failed, NotApplicable };

// Writes the entries over the closing lines of a file in the writer's layout. Restores the closing lines
// when the write or the sync fails, so the file keeps its old entries.
InPlace appendAtClosing(const fs::path& path, const platform::Array& entries) {
  std::optional<std::string> xml = platform::propertyListXml(platform::Value(entries));
  if (!xml) return InPlace::Failed;
  if (!xml->starts_with(kHeader) || !endsWith(*xml, kClosing)) return InPlace::NotApplicable;

  Descriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (fd.get() < 0) return InPlace::NotApplicable;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return InPlace::NotApplicable;
  auto size = static_cast<std::size_t>(status.st_size);
  if (size < kHeader.size() + kClosing.size()) return InPlace::NotApplicable;
  std::string head, tail;
  off_t closingAt = static_cast<off_t>(size - kClosing.size());
  if (!readExactly(fd.get(), head, kHeader.size(), 0) || head != kHeader ||
      !readExactly(fd.get(), tail, kClosing.size(), closingAt) || tail != kClosing)
    return InPlace::NotApplicable;

  std::string_view addition = std::string_view(*xml).substr(kHeader.size());
  if (writeExactly(fd.get(), addition, closingAt) && ::fdatasync(fd.get()) == 0) return InPlace::Appended;
  if (::ftruncate(fd.get(), status.st_size) != 0 || !writeExactly(fd.get(), kClosing, closingAt))
    platform::logError("action log " + path.filename().string() +
                       " could not be restored after a failed append");
  return InPlace::Failed;
}

}  // namespace

PropertyListArrayFile::PropertyListArrayFile(fs::path path)
    : path_(std::move(path)), lock_(lockForPath(path_)) {}

bool PropertyListArrayFile::append(const platform::Array& entries) {
  std::lock_guard guard(*lock_);
  if (!entries.empty()) {
    switch (appendAtClosing(path_, entries)) {
      case InPlace::Appended:
        return true;
      case InPlace::Failed:
        return false;
      case InPlace::NotApplicable:
        break;
    }
  }
  return appendByRewrite(entries);
}

bool PropertyListArrayFile::appendByRewrite(const platform::Array& entries) {
  platform::Array all;
  std::error_code error;
  if (fs::exists(path_, error)) {
    std::optional<std::string> text = platform::readTextFile(path_);
    if (!text) return false;
    std::optional<platform::Value> root = platform::parsePropertyList(*text);
    if (root && root->isArray()) {
      all = root->array();
    } else {
      std::optional<fs::path> aside = platform::moveAside(path_);
      if (!aside) return false;
      platform::logError("action log " + path_.filename().string() + " held no array; kept as " +
                         aside->filename().string() + " and started anew");
    }
  }
  all.insert(all.end(), entries.begin(), entries.end());
  return platform::writePropertyListFile(path_, platform::Value(std::move(all)));
}

std::optional<platform::Array> PropertyListArrayFile::read() const {
  std::lock_guard guard(*lock_);
  return readLocked();
}

std::optional<platform::Value> PropertyListArrayFile::readRoot() const {
  std::lock_guard guard(*lock_);
  return platform::readPropertyListFile(path_);
}

std::optional<platform::Array> PropertyListArrayFile::readLocked() const {
  std::optional<platform::Value> root = platform::readPropertyListFile(path_);
  if (!root || !root->isArray()) return std::nullopt;
  return root->array();
}

bool PropertyListArrayFile::update(const std::function<void(platform::Array&)>& change) {
  std::lock_guard guard(*lock_);
  std::optional<platform::Array> entries = readLocked();
  if (!entries) return false;
  change(*entries);
  return platform::writePropertyListFile(path_, platform::Value(std::move(*entries)));
}

bool PropertyListArrayFile::replace(const platform::Value& root) {
  std::lock_guard guard(*lock_);
  return platform::writePropertyListFile(path_, root);
}

bool PropertyListArrayFile::remove() {
  std::lock_guard guard(*lock_);
  std::error_code error;
  fs::remove(path_, error);
  return !fs::exists(path_, error);
}
