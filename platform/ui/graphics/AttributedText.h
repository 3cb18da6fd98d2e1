#pragma once
// Text with attributes over ranges (font, colour) and one paragraph style (line spacing, alignment, line
// breaks). Ranges count UTF-16 units, as the phone's attributed strings do.

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Utf16.h"
#include "platform/ui/graphics/Color.h"
#include "platform/ui/graphics/Font.h"

namespace ui {

enum class TextAlignment { Left, Center, Right, Justified, Natural };
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

struct TextAttributes {
  std::optional<Font> font;
  std::optional<Color> color;
  friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

struct ParagraphStyle {
  double lineSpacing = 0;  // extra points between lines
  TextAlignment alignment = TextAlignment::Natural;
  LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
  friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

class AttributedText {
 public:
  struct Run {
    std::size_t byteStart = 0;
    std::size_t byteEnd = 0;
    TextAttributes attributes;
  };

  AttributedText() = default;
  explicit AttributedText(std::string text, TextAttributes attributes = {});

  const std::string& text() const { return text_; }
  std::size_t length() const { return platform::utf16Length(text_); }
  const std::vector<Run>& runs() const { return runs_; }
  const std::optional<ParagraphStyle>& paragraphStyle() const { return paragraph_; }

  // Later attributes win over earlier ones where ranges overlap; a range past the end is clipped.
  void addAttributes(platform::Utf16Range range, TextAttributes attributes);
  void setParagraphStyle(ParagraphStyle style) { paragraph_ = style; }
  void append(const AttributedText& other);

 private:
  std::string text_;
  std::vector<Run> runs_;
  std::optional<ParagraphStyle> paragraph_;
};

}  // namespace ui
