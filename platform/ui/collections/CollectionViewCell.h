#pragma once
// One item of a collection: a content view for what it shows, optional background views for its normal
// and its selected look, and the selection and highlight the collection view sets. Cells with an interface
// file of their own declare outlets and read the file onto themselves, as table cells do
// (InterfaceLoader::loadInto with a file whose view is of kind CollectionViewCell).

#include <memory>
#include <string>

#include "platform/ui/interface/ConnectionOwner.h"
#include "platform/ui/views/View.h"

namespace ui {

class CollectionViewCell : public View, public ConnectionOwner {
 public:
  explicit CollectionViewCell(const Rect& frame = Rect(0, 0, 50, 50));

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
  const std::shared_ptr<View>& contentView();
  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  virtual void prepareForReuse() { setHighlighted(false); }
  void layoutSubviews() override;

 private:
  void updateLook();
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<View> backgroundView_, selectedBackgroundView_;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace ui
