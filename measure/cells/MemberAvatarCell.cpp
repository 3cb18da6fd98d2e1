/*
 * Fills the shared avatar cell. Both cell kinds are created empty, read their interface file and
 * bind two outlets by name, after which showRow sets the name and makes the portrait round. The
 * portrait comes from the row's stored bytes when there are any. Otherwise it is downloaded by URL
 * with a placeholder shown meanwhile, and when it arrives it is copied onto the matching family
 * member of the current user before the view shows it.
 */
#include "measure/cells/MemberAvatarCell.h"

#include "common/images/ImageViewWebImage.h"
#include "measure/picker/MemberPickerRows.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/MemberUser.h"

namespace {

constexpr char kPlaceholderPortrait[] = "默认头像@2x.png";

// A portrait downloaded for a family member is kept on the member's record (written by the store's next
// save); the account holder's is only shown.
void keepPortrait(const platform::Value& dataID, const ui::ImagePtr& image) {
  // With no current user there is no record to keep the portrait on.
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!holder) return;
  for (const auto& member : holder->memberUser()) {
    // Members are matched by cloud serial number; only the first match gets the portrait, and
    // nothing is written if no member matches or PNG encoding yields nothing.
    if (member->memberCloudSerialNumber() != dataID.integerValue()) continue;
    if (auto png = image->pngData()) member->setPortraitImage(*png);
    return;
  }
}

// Both cell kinds are registered under their reuse identifiers when this file's statics are
// initialised, each with a maker that returns an empty cell.
const ui::InterfaceOwnerRegistration kMeasureCell(MeasureCollectionViewCell::kReuseIdentifier, [] {
  return std::make_shared<MeasureCollectionViewCell>();
});
const ui::InterfaceOwnerRegistration kStripCell(SelectMemberBPCollectionViewCell::kReuseIdentifier, [] {
  return std::make_shared<SelectMemberBPCollectionViewCell>();
});

}  // namespace

// Outlets bind by name to weak fields, so avatar() and nameLabel() return null until loading
// connects them, or once the views are gone.
MemberAvatarCell::MemberAvatarCell(const std::string& avatarOutlet, const std::string& nameOutlet) {
  outlet(avatarOutlet, avatar_);
  outlet(nameOutlet, name_);
}

bool MemberAvatarCell::load(const std::string& interfaceName, const std::shared_ptr<MemberAvatarCell>& cell) {
  return ui::InterfaceLoader::loadInto(interfaceName, cell, cell->connections()).has_value();
}

std::shared_ptr<MeasureCollectionViewCell> MeasureCollectionViewCell::make() {
  auto cell = std::make_shared<MeasureCollectionViewCell>();
  // The load result is ignored, so a cell whose interface failed to load is still returned;
  // showRow copes because it null-checks both outlets.
  load(kReuseIdentifier, cell);
  return cell;
}

std::shared_ptr<SelectMemberBPCollectionViewCell> SelectMemberBPCollectionViewCell::make() {
  auto cell = std::make_shared<SelectMemberBPCollectionViewCell>();
  load(kReuseIdentifier, cell);
  return cell;
}

void MemberAvatarCell::showRow(const MemberPickerRow& row, double avatarRadius) {
  if (auto label = nameLabel()) label->setText(row.memberRule().value_or(""));
  auto image = avatar();
  if (!image) return;
  // A corner radius plus clipping makes the portrait round when the radius is half the view's
  // side, e.g. 30 for a 60-point view.
  image->layer().setCornerRadius(avatarRadius);
  image->setClipsToBounds(true);
  if (row.portraitImage()) {
    // Cancels any download still pending on this reused view, so it cannot replace the stored
    // portrait later.
    sd_cancelCurrentImageLoad(image);
    image->setImage(ui::Image::fromData(*row.portraitImage()));
    return;
  }
  // The member's serial number rides along with the download and comes back as id in the callback,
  // which is how keepPortrait finds the member; a row without one sends an empty value.
  platform::Value dataID =
      row.memberCloudSerialNumber() ? platform::Value(*row.memberCloudSerialNumber()) : platform::Value();
  // Held weakly so a pending download does not keep the view alive; if the view is gone, the
  // portrait is still kept on the record.
  std::weak_ptr<ui::ImageView> asking = image;
  sd_setImageWithURL(image, row.portraitImageURL(), dataID, ui::Image::named(kPlaceholderPortrait),
                     [asking](ui::ImagePtr downloaded, const std::optional<ImageLoadError>&, int,
                              const std::optional<std::string>&, const platform::Value& id) {
                       // A failed download leaves the placeholder in place.
                       if (!downloaded) return;
                       keepPortrait(id, downloaded);
                       if (auto view = asking.lock()) view->setImage(downloaded);
                     });
}
