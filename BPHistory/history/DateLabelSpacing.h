#pragma once
// The trend charts' date labels stay where the interface file puts them. With two readings the second date
// sits close to the first, so dates that would run together under a chart are not both drawn.

#include <memory>
#include <vector>

namespace ui {
class Label;
}  // namespace ui

namespace history {

// Of the shown labels, taken left to right, hides each whose text would come nearer than a few points to
// the text of the last one kept.
void hideTouchingDateLabels(std::vector<std::shared_ptr<ui::Label>> labels);

}  // namespace history
