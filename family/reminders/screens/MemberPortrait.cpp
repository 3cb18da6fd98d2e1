/*
 * Shows a member's portrait in a round, clipped view and prefers the stored picture. Otherwise it
 * starts a load from the member's address and passes the cloud number as the load's data
 * identifier.
 */
#include "family/reminders/screens/MemberPortrait.h"

#include "common/images/ImageViewWebImage.h"
#include "platform/ui/views/ImageView.h"
#include "store/Portraits.h"
#include "store/model/MemberUser.h"

namespace member_portrait {

namespace {

constexpr char kPlaceholder[] = "默认头像@2x.png";

}  // namespace

void showPortrait(const std::shared_ptr<ui::ImageView>& view, const MemberUser& member, KeepPortrait keep) {
  view->layer().setCornerRadius(kCornerRadius);
  view->setClipsToBounds(true);
  if (std::optional<platform::Data> stored = member.portraitImage()) {
    // Cancels any load still pending on a reused view, so that load cannot replace the stored
    // picture later.
    sd_cancelCurrentImageLoad(view);
    view->setContentMode(ui::ContentMode::ScaleAspectFill);
    view->setImage(ui::Image::fromData(*stored));
    return;
  }
  std::optional<std::int64_t> number = member.memberCloudSerialNumber();
  // Held weakly: if the view is gone, the thumbnail is still kept.
  std::weak_ptr<ui::ImageView> showing = view;
  sd_setImageWithURL(
      view, member.portraitImageURL(), number ? platform::Value(*number) : platform::Value(),
      ui::Image::named(kPlaceholder),
      [showing, keep = std::move(keep)](ui::ImagePtr picture, const std::optional<ImageLoadError>&, int,
                                        const std::optional<std::string>&, const platform::Value& dataID) {
        ui::ImagePtr thumbnail = portraits::scaledToLongerSide(picture, kThumbnailSide);
        // If scaling yields nothing, the picture is neither kept nor shown.
        if (!thumbnail) return;
        keep(thumbnail, dataID);
        if (auto view = showing.lock()) view->setImage(thumbnail);
      });
}

}  // namespace member_portrait
