#include "Cloud4Function/actionlog/files/PropertyListArrayScan.h"

#include <optional>

namespace {

struct Tag {
  std::string_view name;
  bool closing = false;      // "</name>"
  bool selfClosing = false;  // "<name/>"
};

// Reads markup in one window of the document. Running off the window's end is remembered, so that the
// caller can tell a document cut short (or a window too small) from markup this scan does not read.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::size_t at() const { return at_; }
  bool atEnd() const { return at_ >= text_.size(); }
  bool ranOff() const { return ranOff_; }
  void markRanOff() { ranOff_ = true; }

  // Up to and including the root array's start tag.
  bool prolog(bool& emptyArray) {
    if (!skipMarkupBetweenElements() || !skipDocumentType() || !skipMarkupBetweenElements()) return false;
    std::optional<Tag> root = tag();
    if (!root || root->closing || root->selfClosing || root->name != "plist") return false;
    if (!skipMarkupBetweenElements()) return false;
    std::optional<Tag> array = tag();
    if (!array || array->closing || array->name != "array") return false;
    emptyArray = array->selfClosing;
    return true;
  }

  bool startsElement() const { return !atEnd() && text_[at_] == '<' && !lookingAt("<!") && !lookingAt("<?"); }
  bool lookingAt(std::string_view what) const { return text_.substr(at_).starts_with(what); }

  // White space, comments and processing instructions (the XML declaration among them).
  bool skipMarkupBetweenElements() {
    for (;;) {
      skipSpace();
      if (lookingAt("<!--")) {
        if (!skipPast("-->")) return false;
      } else if (lookingAt("<?")) {
        if (!skipPast("?>")) return false;
      } else if (!atEnd() && text_[at_] == '<' && text_.size() - at_ < 4) {
        // Too little left to tell a comment or instruction from an element.
        markRanOff();
        return false;
      } else {
        return true;
      }
    }
  }

  // A start, end or empty-element tag at the cursor; the cursor moves past it.
  std::optional<Tag> tag() {
    if (atEnd()) {
      markRanOff();
      return std::nullopt;
    }
    if (!startsElement()) return std::nullopt;
    Tag found;
    std::size_t nameAt = at_ + 1;
    if (lookingAt("</")) {
      found.closing = true;
      ++nameAt;
    }
    std::size_t nameEnd = text_.find_first_of(" \t\r\n/>", nameAt);
    if (nameEnd == std::string_view::npos) {
      markRanOff();
      return std::nullopt;
    }
    found.name = text_.substr(nameAt, nameEnd - nameAt);
    if (found.name.empty()) return std::nullopt;
    std::size_t end = findUnquoted(">", nameEnd);
    if (end == std::string_view::npos) return std::nullopt;
    found.selfClosing = !found.closing && text_[end - 1] == '/';
    at_ = end + 1;
    return found;
  }

  // One element and everything inside it, the cursor at its "<".
  bool element() {
    int depth = 0;
    do {
      if (atEnd()) {
        markRanOff();
        return false;
      }
      if (text_[at_] != '<') {
        std::size_t next = text_.find('<', at_);
        if (next == std::string_view::npos) {
          markRanOff();
          return false;
        }
        at_ = next;
      } else if (lookingAt("<!--")) {
        if (!skipPast("-->")) return false;
      } else if (lookingAt("<![CDATA[")) {
        if (!skipPast("]]>")) return false;
      } else if (lookingAt("<?")) {
        if (!skipPast("?>")) return false;
      } else if (at_ + 1 < text_.size() && text_[at_ + 1] == '!' && text_.size() - at_ < 9) {
        // Too little left to tell a comment from a CDATA section.
        markRanOff();
        return false;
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

 private:
  // Moves past the next `what`; false (at the end) when the text ends first.
  bool skipPast(std::string_view what) {
    std::size_t found = text_.find(what, at_);
    if (found == std::string_view::npos) {
      markRanOff();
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

  // "<!DOCTYPE ...>" without an internal subset; one with declarations could change what the entries mean.
  bool skipDocumentType() {
    if (!lookingAt("<!DOCTYPE")) return true;
    std::size_t end = findUnquoted(">[", at_);
    if (end == std::string_view::npos || text_[end] == '[') return false;
    at_ = end + 1;
    return true;
  }

  // The first of `stops` from `from` on that is not inside a quoted attribute value; npos (the window run
  // off) when the text ends first.
  std::size_t findUnquoted(std::string_view stops, std::size_t from) {
    char quote = 0;
    for (std::size_t i = from; i < text_.size(); ++i) {
      char c = text_[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (stops.find(c) != std::string_view::npos) {
        return i;
      }
    }
    markRanOff();
    return std::string_view::npos;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  bool ranOff_ = false;
};

}  // namespace

PropertyListArrayScan::Step PropertyListArrayScan::scan(std::string_view window, bool final,
                                                        std::vector<EntrySpan>& entries) {
  Scanner scanner(window);
  std::size_t consistent = 0;  // the window is read up to here in the present phase
  auto stopped = [&] {
    if (!scanner.ranOff()) return Step::NotScanned;
    if (final) return Step::CutShort;
    resumeAt_ += consistent;
    return Step::NeedMore;
  };

  if (phase_ == Phase::Prolog) {
    bool emptyArray = false;
    if (!scanner.prolog(emptyArray)) return stopped();
    phase_ = emptyArray ? Phase::Epilog : Phase::Entries;
    consistent = scanner.at();
  }
  while (phase_ == Phase::Entries) {
    if (!scanner.skipMarkupBetweenElements()) return stopped();
    if (scanner.atEnd()) {
      scanner.markRanOff();
      return stopped();
    }
    if (scanner.lookingAt("</")) {
      std::optional<Tag> end = scanner.tag();
      if (!end) return stopped();
      if (end->name != "array") return Step::NotScanned;
      phase_ = Phase::Epilog;
    } else {
      if (!scanner.startsElement()) return Step::NotScanned;
      std::size_t begin = scanner.at();
      if (!scanner.element()) return stopped();
      entries.push_back({resumeAt_ + begin, resumeAt_ + scanner.at()});
    }
    consistent = scanner.at();
  }
  if (!scanner.skipMarkupBetweenElements()) return stopped();
  std::optional<Tag> end = scanner.tag();
  if (!end) return stopped();
  if (!end->closing || end->name != "plist") return Step::NotScanned;
  if (!scanner.skipMarkupBetweenElements()) return stopped();
  if (!scanner.atEnd()) return Step::NotScanned;
  if (final) return Step::Entries;
  // Whatever follows must still be looked at.
  consistent = scanner.at();
  scanner.markRanOff();
  return stopped();
}
