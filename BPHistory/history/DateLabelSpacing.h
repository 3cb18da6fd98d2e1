#pragma once
// The trend charts' date labels stay where the interface file puts them, which leaves room between them; a
// font that draws wider than that could still run two dates together, and then only the later one is drawn.

#include <memory>
#include <vector>

namespace ui {
class Label;
}  // namespace ui

namespace history {

// Of the shown labels, taken right to left (newest date first), hides each whose text would come nearer
// than a few points to the text of the last one kept.
void hideTouchingDateLabels(std::vector<std::shared_ptr<ui::Label>> labels);

}  // namespace history
