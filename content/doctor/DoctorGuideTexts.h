#pragma once
// The four paragraphs of the family-doctor service guide, set justified in grey system 15 points with 2
// points between lines.

#include <array>

#include "platform/ui/graphics/AttributedText.h"

const std::array<const char*, 4>& doctorGuideTexts();
ui::AttributedText doctorGuideParagraph(const std::string& text);
