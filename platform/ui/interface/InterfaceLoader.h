#pragma once
// Interface files: JSON under the resources' "ui" folder (assets/ui/<Name>.json) describing view trees.
//
//   { "view": <view>,                 the main view (a controller's view)
//     "objects": [<view>, ...] }      further top-level views (title views, cards), usually with an outlet
//
//   <view> = { "kind": "Label",                  a registered kind; "View" when absent
//              "frame": [x, y, width, height],   in points, in the superview
//              "outlet": "bpSys",                bound by name to the owner; also the view's identifier
//              "tag": 3, "hidden": false, "alpha": 1, "userInteractionEnabled": true, "clipsToBounds": false,
//              "backgroundColor": "#RRGGBB" | "#RRGGBBAA" | "white" | [r, g, b] | [r, g, b, alpha],
//              "tintColor": ..., "contentMode": "scaleAspectFit", "autoresizing": ["flexibleWidth", ...],
//              "cornerRadius": 8, "borderWidth": 1, "borderColor": ...,
//              "subviews": [<view>, ...],
//              ...the kind's own keys (see InterfaceDecoders.h) }
//
// Controls take "actions": [{"event": "touchUpInside", "action": "goodButtonPressed:"}], connected by name
// to the owner's actions. Fonts are "<name> <size>" ("HelveticaNeue-Light 21", "system 17",
// "system-bold 18"); pictures are names as Image::named takes them. What cannot be done (unknown kinds and
// keys, values of the wrong type, outlets and actions the owner does not offer) is logged and handed back to
// the caller as the load's problems; the rest of the file still loads.
//
// A screen that has a version for the 3.5-inch phone names it "<Name>_3.5"; variantFor picks it there, on
// the phone whose screen is exactly 480 points high. Screens laid out for the 568-point phone alone take the
// "_3.5" file on every other screen instead (ShortVariant::OffTheTallPhone).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/interface/Connections.h"

namespace ui {

class View;

// Where a screen takes its "_3.5" file.
enum class ShortVariant {
  OnTheShortPhone,  // on the phone 480 points high
  OffTheTallPhone,  // on every screen but the phone 568 points high
};

struct LoadedInterface {
  std::shared_ptr<View> view;
  std::vector<std::shared_ptr<View>> objects;
  // Each as "<file>/<place>: <problem>"; empty when the whole file loaded as written.
  std::vector<std::string> problems;
};

class InterfaceLoader {
 public:
  // nullopt when the file is missing or is not a JSON object.
  static std::optional<LoadedInterface> load(const std::string& name, const Connections& owner);
  static std::optional<LoadedInterface> loadFile(const std::filesystem::path& path, const Connections& owner);
  static LoadedInterface loadDocument(const platform::Value& document, const Connections& owner,
                                      const std::string& sourceName);
  // The file's main view (else its first object) describes `view`, which the caller made (a cell of its
  // own class): the kind's keys, the common keys and the subviews go onto it. The load's problems; nullopt
  // when there is no such file or view.
  static std::optional<std::vector<std::string>> loadInto(const std::string& name,
                                                          const std::shared_ptr<View>& view,
                                                          const Connections& owner);
  // The file's main view (else its first object), read with no owner: every outlet and action name is
  // taken and dropped. nullptr when there is no such file or view (a cell registered by file, say).
  static std::shared_ptr<View> loadWithoutOwner(const std::string& name);

  // Reads and parses the file of a screen about to open (in the screen's height), so that its opening does
  // not; the parsed file is kept (InterfaceDocuments.h).
  static void prepare(const std::string& name);

  // Ends the name of a screen's version for the 3.5-inch phone.
  static constexpr std::string_view kShortPhoneSuffix = "_3.5";

  static std::filesystem::path pathFor(const std::string& name);
  // "<name>_3.5" where `rule` says when that file exists, else the name itself.
  static std::string variantFor(const std::string& name, ShortVariant rule = ShortVariant::OnTheShortPhone);
};

}  // namespace ui
