/*
 * Turns a parsed interface file into views wired to an owner's connections. A Load serves one file
 * as the context its factories call back into. makeView builds each node by its registered kind,
 * reads the keys every view shares and recurses into subviews, while outlet names are only queued.
 * bindOutlets runs once the whole tree exists, and every problem reported along the way is handed
 * back with the result. loadDocument builds a new tree, and loadInto applies a node to a view the
 * caller made.
 */
#include "platform/ui/interface/InterfaceLoader.h"

#include <map>

#include "platform/foundation/AppDirectories.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceDocuments.h"
#include "platform/ui/interface/InterfaceKinds.h"
#include "platform/ui/views/Control.h"
#include "platform/ui/views/View.h"

namespace ui {
namespace {

class Load : public InterfaceContext {
 public:
  Load(const Connections& owner, std::string source) : owner_(owner), source_(std::move(source)) {}

  std::shared_ptr<View> makeView(const InterfaceNode& node) {
    // A node without "kind" is a plain View; an unknown kind is reported but still yields a plain
    // View, so its common keys and subviews load.
    std::string kind = node.string("kind").value_or("View");
    const InterfaceKinds::Kind* found = InterfaceKinds::shared().findKind(kind);
    if (!found) node.report("unknown kind \"" + kind + "\"; made a plain view");
    auto view = found ? found->factory(node, *this) : std::make_shared<View>();
    // The kind's factory reads its own keys first and decodeCommon the shared ones, so whatever is
    // still unread afterwards is reported as unknown.
    decodeCommon(*view, node, found);
    for (const std::string& key : node.unreadKeys()) node.report("unknown key \"" + key + "\"");
    return view;
  }

  // The node describes `view` itself, which the caller made.
  void describe(View& view, const InterfaceNode& node) {
    std::string kind = node.string("kind").value_or("View");
    const InterfaceKinds::Kind* found = InterfaceKinds::shared().findKind(kind);
    // Only kinds added with a decoder can describe an existing view; "View" needs none because
    // decodeCommon covers all its keys.
    if (found && found->decoder) {
      found->decoder(view, node, *this);
    } else if (kind != "View") {
      node.report("a \"" + kind + "\" cannot describe a view made in code");
    }
    decodeCommon(view, node, found);
    for (const std::string& key : node.unreadKeys()) node.report("unknown key \"" + key + "\"");
  }

  void outlet(const std::string& name, std::shared_ptr<Object> object, const InterfaceNode& node) override {
    // Outlets wait for bindOutlets so the owner receives views only after the whole file is built;
    // the node's place is kept as text for reporting.
    outlets_.push_back(Pending{name, std::move(object), node.place()});
  }

  void connect(Control& control, ControlEvent events, const std::string& name,
               const InterfaceNode& node) override {
    // findAction already wraps the action in the owner's liveness check, and in accept-any mode
    // answers an action that does nothing.
    auto action = owner_.findAction(name);
    if (!action) {
      node.report("the owner has no action \"" + name + "\"");
      return;
    }
    control.addAction(events, [action = *action](Control& sender) { action(sender); });
  }

  std::optional<std::function<void(Object&)>> action(const std::string& name,
                                                     const InterfaceNode& node) override {
    auto found = owner_.findAction(name);
    // Unlike connect, a missing action is reported and also returned as nullopt, leaving the
    // factory to decide what to do without it.
    if (!found) node.report("the owner has no action \"" + name + "\"");
    return found;
  }

  void bindOutlets() {
    for (const Pending& pending : outlets_) {
      // With acceptAnyName on an empty Connections, every name answers Bound, so a load without an
      // owner reports no outlet problems.
      switch (owner_.bindOutlet(pending.name, pending.object)) {
        case Connections::BindResult::Bound:
          break;
        case Connections::BindResult::UnknownName:
          problems_.report(pending.place, "the owner has no outlet \"" + pending.name + "\"");
          break;
        case Connections::BindResult::WrongKind:
          problems_.report(pending.place, "outlet \"" + pending.name + "\" takes another kind");
          break;
      }
    }
  }

  InterfaceNode root(const platform::Value& document) { return InterfaceNode(document, source_, problems_); }
  std::vector<std::string> takeProblems() { return problems_.take(); }

 private:
  void decodeCommon(View& view, const InterfaceNode& node, const InterfaceKinds::Kind* kind) {
    if (auto frame = node.rect("frame")) view.setFrame(*frame);
    if (auto tag = node.number("tag")) view.setTag(static_cast<int>(*tag));
    // The outlet name also becomes the identifier, but an explicit "identifier", read after it,
    // overrides it.
    if (auto name = node.string("outlet")) {
      view.setIdentifier(*name);
      outlet(*name, view.strongAs<View>(), node);
    }
    if (auto identifier = node.string("identifier")) view.setIdentifier(*identifier);
    if (auto color = node.color("backgroundColor")) view.setBackgroundColor(*color);
    if (auto color = node.color("tintColor")) view.setTintColor(*color);
    if (auto alpha = node.number("alpha")) view.setAlpha(*alpha);
    if (auto hidden = node.boolean("hidden")) view.setHidden(*hidden);
    if (auto clips = node.boolean("clipsToBounds")) view.setClipsToBounds(*clips);
    if (auto enabled = node.boolean("userInteractionEnabled")) view.setUserInteractionEnabled(*enabled);
    if (auto mode =
            node.choice<ContentMode>("contentMode", {{"scaleToFill", ContentMode::ScaleToFill},
                                                     {"scaleAspectFit", ContentMode::ScaleAspectFit},
                                                     {"scaleAspectFill", ContentMode::ScaleAspectFill},
                                                     {"center", ContentMode::Center},
                                                     {"top", ContentMode::Top},
                                                     {"bottom", ContentMode::Bottom},
                                                     {"left", ContentMode::Left},
                                                     {"right", ContentMode::Right}})) {
      view.setContentMode(*mode);
    }
    if (auto radius = node.number("cornerRadius")) view.layer().setCornerRadius(*radius);
    if (auto width = node.number("borderWidth")) view.layer().setBorderWidth(*width);
    if (auto color = node.color("borderColor")) view.layer().setBorderColor(*color);
    decodeAutoresizing(view, node);
    // Subviews go to the kind's host when it has one (a cell's content view), else onto the view
    // itself; makeView recursion builds the tree depth-first.
    View& host = kind && kind->subviewHost ? kind->subviewHost(view) : view;
    for (const InterfaceNode& child : node.list("subviews")) host.addSubview(makeView(child));
  }

  void decodeAutoresizing(View& view, const InterfaceNode& node) {
    static const std::map<std::string, Autoresizing> words = {
        {"flexibleLeftMargin", Autoresizing::FlexibleLeftMargin},
        {"flexibleWidth", Autoresizing::FlexibleWidth},
        {"flexibleRightMargin", Autoresizing::FlexibleRightMargin},
        {"flexibleTopMargin", Autoresizing::FlexibleTopMargin},
        {"flexibleHeight", Autoresizing::FlexibleHeight},
        {"flexibleBottomMargin", Autoresizing::FlexibleBottomMargin}};
    // An absent key leaves the mask alone. A present key replaces it: ["flexibleWidth",
    // "flexibleHeight"] ORs both flags, and an empty or all-unknown list sets None.
    if (!node.has("autoresizing")) return;
    Autoresizing mask = Autoresizing::None;
    for (const std::string& word : node.strings("autoresizing")) {
      auto found = words.find(word);
      if (found == words.end()) {
        node.report("\"autoresizing\" has no meaning for \"" + word + "\"");
      } else {
        mask |= found->second;
      }
    }
    view.setAutoresizingMask(mask);
  }

  struct Pending {
    std::string name;
    std::shared_ptr<Object> object;
    std::string place;
  };
  const Connections& owner_;
  std::string source_;
  std::vector<Pending> outlets_;
  InterfaceProblems problems_;
};

}  // namespace

std::filesystem::path InterfaceLoader::pathFor(const std::string& name) {
  return platform::AppDirectories::resource(std::filesystem::path("ui") / (name + ".json"));
}

std::string InterfaceLoader::variantFor(const std::string& name, ShortVariant rule) {
  // OnTheShortPhone asks Screen::isShortPhone, and OffTheTallPhone takes the variant at any height
  // but 568 (480 or 667, say). Either way "_3.5" is used only if that file exists; an error from
  // exists counts as absent.
  const bool shortVariant =
      rule == ShortVariant::OnTheShortPhone ? Screen::isShortPhone() : Screen::bounds().height() != 568;
  if (!shortVariant) return name;
  std::error_code error;
  std::string variant = name + std::string(kShortPhoneSuffix);
  return std::filesystem::exists(pathFor(variant), error) ? variant : name;
}

std::optional<LoadedInterface> InterfaceLoader::load(const std::string& name, const Connections& owner) {
  return loadFile(pathFor(name), owner);
}

// Only warms the kept-document table, discarding the result, and picks the variant with the
// default rule.
void InterfaceLoader::prepare(const std::string& name) {
  InterfaceDocuments::read(pathFor(variantFor(name)));
}

std::optional<LoadedInterface> InterfaceLoader::loadFile(const std::filesystem::path& path,
                                                         const Connections& owner) {
  // nullopt only when the file is missing or not a JSON object; problems inside the file still
  // give a LoadedInterface.
  auto document = InterfaceDocuments::read(path);
  if (!document) return std::nullopt;
  // Problems are prefixed with the file name rather than the full path.
  return loadDocument(*document, owner, path.filename().string());
}

std::optional<std::vector<std::string>> InterfaceLoader::loadInto(const std::string& name,
                                                                  const std::shared_ptr<View>& view,
                                                                  const Connections& owner) {
  std::filesystem::path path = pathFor(name);
  auto document = InterfaceDocuments::read(path);
  if (!document) return std::nullopt;
  Load load(owner, path.filename().string());
  InterfaceNode root = load.root(*document);
  // A top-level "view" is preferred; otherwise the first of "objects" describes the caller's view,
  // and the root's other keys go unchecked here.
  std::optional<InterfaceNode> node = root.object("view");
  std::vector<InterfaceNode> objects = root.list("objects");
  if (!node && !objects.empty()) node = objects.front();
  if (!node) {
    root.report("describes no view");
    return std::nullopt;
  }
  load.describe(*view, *node);
  load.bindOutlets();
  return load.takeProblems();
}

std::shared_ptr<View> InterfaceLoader::loadWithoutOwner(const std::string& name) {
  Connections owner;
  // An empty Connections that accepts any name: every outlet binds into nothing and every action
  // does nothing.
  owner.acceptAnyName(true);
  auto loaded = load(name, owner);
  std::shared_ptr<View> view = loaded ? loaded->view : nullptr;
  // Falls back to the first top-level object when there is no "view"; the load's problems are
  // dropped.
  if (!view && loaded && !loaded->objects.empty()) view = loaded->objects.front();
  return view;
}

LoadedInterface InterfaceLoader::loadDocument(const platform::Value& document, const Connections& owner,
                                              const std::string& sourceName) {
  Load load(owner, sourceName);
  InterfaceNode root = load.root(document);
  LoadedInterface loaded;
  // The main view is built before the objects, so outlets queue in file order, and of two nodes
  // with the same outlet name the later one binds last and stays in the slot.
  if (auto view = root.object("view")) loaded.view = load.makeView(*view);
  for (const InterfaceNode& object : root.list("objects")) loaded.objects.push_back(load.makeView(object));
  // Root keys other than "view" and "objects" are reported as unknown.
  for (const std::string& key : root.unreadKeys()) root.report("unknown key \"" + key + "\"");
  load.bindOutlets();
  loaded.problems = load.takeProblems();
  return loaded;
}

}  // namespace ui
