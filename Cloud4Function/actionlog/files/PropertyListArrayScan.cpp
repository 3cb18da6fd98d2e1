#include "Cloud4Function/actionlog/files/PropertyListArrayScan.h"

#include <optional>

namespace {

using Outcome = PropertyListArrayScan::Outcome;

struct Tag {
  std::string_view name;
  bool closing = false;      // "</name>"
  bool selfClosing = false;  // "<name/>"
};

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  Outcome scan(std::vector<EntrySpan>& entries) {
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    if (!skipMarkupBetweenElements() || !skipDocumentType() || !skipMarkupBetweenElements()) return failure();
    std::optional<Tag> root = tag();
    if (!root || root->closing || root->selfClosing || root->name != "plist") return failure();
    if (!skipMarkupBetweenElements()) return failure();
    std::optional<Tag> array = tag();
    if (!array || array->closing || array->name != "array") return failure();
    if (!array->selfClosing && !entriesOfArray(entries)) return failure();
    if (!skipMarkupBetweenElements()) return failure();
    std::optional<Tag> end = tag();
    if (!end || !end->closing || end->name != "plist") return failure();
    if (!skipMarkupBetweenElements() || at_ != text_.size()) return failure();
    return Outcome::Entries;
  }

 private:
  Outcome failure() const { return cutShort_ ? Outcome::CutShort : Outcome::NotScanned; }

  bool lookingAt(std::string_view what) const { return text_.substr(at_).starts_with(what); }

  // Moves past the next `what`; false (at the end) when the text ends first.
  bool skipPast(std::string_view what) {
    std::size_t found = text_.find(what, at_);
    if (found == std::string_view::npos) {
      cutShort_ = true;
      at_ = text_.size();
      return false;
    }
    at_ = found + what.size();
    return true;
  }

  void skipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }

  // White space, comments and processing instructions (the XML declaration among them).
  bool skipMarkupBetweenElements() {
    for (;;) {
      skipSpace();
      if (lookingAt("<!--")) {
        if (!skipPast("-->")) return false;
      } else if (lookingAt("<?")) {
        if (!skipPast("?>")) return false;
      } else {
        return true;
      }
    }
  }

  // "<!DOCTYPE ...>" without an internal subset; one with declarations could change what the entries mean.
  bool skipDocumentType() {
    if (!lookingAt("<!DOCTYPE")) return true;
    char quote = 0;
    for (++at_; at_ < text_.size(); ++at_) {
      char c = text_[at_];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '[') {
        return false;
      } else if (c == '>') {
        ++at_;
        return true;
      }
    }
    cutShort_ = true;
    return false;
  }

  // A start, end or empty-element tag at the cursor; the cursor moves past it.
  std::optional<Tag> tag() {
    if (at_ >= text_.size()) {
      cutShort_ = true;
      return std::nullopt;
    }
    if (text_[at_] != '<' || lookingAt("<!") || lookingAt("<?")) return std::nullopt;
    Tag found;
    std::size_t nameAt = at_ + 1;
    if (lookingAt("</")) {
      found.closing = true;
      ++nameAt;
    }
    std::size_t nameEnd = text_.find_first_of(" \t\r\n/>", nameAt);
    if (nameEnd == std::string_view::npos) {
      cutShort_ = true;
      return std::nullopt;
    }
    found.name = text_.substr(nameAt, nameEnd - nameAt);
    if (found.name.empty()) return std::nullopt;
    char quote = 0;
    for (at_ = nameEnd; at_ < text_.size(); ++at_) {
      char c = text_[at_];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        found.selfClosing = !found.closing && text_[at_ - 1] == '/';
        ++at_;
        return found;
      }
    }
    cutShort_ = true;
    return std::nullopt;
  }

  // One element and everything inside it, the cursor at its "<".
  bool element() {
    int depth = 0;
    do {
      if (at_ >= text_.size()) {
        cutShort_ = true;
        return false;
      }
      if (text_[at_] != '<') {
        std::size_t next = text_.find('<', at_);
        if (next == std::string_view::npos) {
          cutShort_ = true;
          return false;
        }
        at_ = next;
      } else if (lookingAt("<!--")) {
        if (!skipPast("-->")) return false;
      } else if (lookingAt("<![CDATA[")) {
        if (!skipPast("]]>")) return false;
      } else if (lookingAt("<?")) {
        if (!skipPast("?>")) return false;
      } else {
        std::optional<Tag> found = tag();
        if (!found) return false;
        if (found->closing)
          --depth;
        else if (!found->selfClosing)
          ++depth;
      }
    } while (depth > 0);
    return depth == 0;
  }

  // The elements up to and including "</array>".
  bool entriesOfArray(std::vector<EntrySpan>& entries) {
    for (;;) {
      if (!skipMarkupBetweenElements()) return false;
      if (at_ >= text_.size()) {
        cutShort_ = true;
        return false;
      }
      if (lookingAt("</")) {
        std::optional<Tag> end = tag();
        return end && end->name == "array";
      }
      if (text_[at_] != '<' || lookingAt("<!")) return false;
      EntrySpan span{at_, 0};
      if (!element()) return false;
      span.end = at_;
      entries.push_back(span);
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  bool cutShort_ = false;
};

}  // namespace

PropertyListArrayScan PropertyListArrayScan::of(std::string_view xml) {
  PropertyListArrayScan scan;
  Scanner scanner(xml);
  scan.outcome = scanner.scan(scan.entries);
  if (scan.outcome != Outcome::Entries) scan.entries.clear();
  return scan;
}
