/*
 * Shows an on-screen keyboard with one subview per key layer from keyLayoutsOf(type_), only the
 * layer in shown_ visible, and sends taps to the key window's text input. setKeyboardType marks
 * the keys unbuilt and asks for layout. layoutSubviews then calls rebuild before placing keys, so
 * the buttons exist only after a layout pass. Each button's action calls press, which either
 * switches the shown layer or types the key's text. keysToPress searches the layers breadth first
 * to tell tests which buttons lead to a key.
 */
#include "platform/ui/keyboard/KeyboardView.h"

#include <algorithm>

#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/views/Button.h"

namespace ui {
namespace {

// Space in points between neighbouring keys, between rows, and at the edges of the keyboard.
constexpr double kGap = 6;
const Color kSetKeyColor = Color::rgb(172, 179, 190);

// Types nothing when there is no key window or its text input responder is not a KeyInput. The
// delete key's text is never inserted; it deletes backward instead.
void typeInto(const std::string& text) {
  auto window = Application::shared().keyWindow();
  auto input = window ? std::dynamic_pointer_cast<KeyInput>(window->textInputResponder()) : nullptr;
  if (!input) return;
  if (text == kDeleteKeyText) {
    input->deleteBackward();
  } else {
    input->insertText(text);
  }
}

}  // namespace

// Starts with no keys; they are made on the first layout once built_ is false.
KeyboardView::KeyboardView() : View(Rect(0, 0, 320, 216)) {
  setBackgroundColor(Color::rgb(209, 213, 219));
}

// Setting the same type again after a build keeps the buttons and only returns to the type's first
// layer. show runs even before a build because it records shown_, which rebuild reapplies.
void KeyboardView::setKeyboardType(KeyboardType type) {
  if (type != type_ || !built_) {
    type_ = type;
    built_ = false;
    setNeedsLayout();
  }
  show(firstShownLayer(type));
}

// The last button of the way is the wanted key itself; any earlier ones only switch layers.
std::shared_ptr<Button> KeyboardView::keyFor(const std::string& text) const {
  auto keys = keysToPress(text);
  return keys.empty() ? nullptr : keys.back();
}

std::vector<std::shared_ptr<Button>> KeyboardView::keysToPress(const std::string& text) const {
  auto isWanted = [&](const KeySpec& spec) { return spec.shows ? spec.label == text : spec.text == text; };
  // Breadth first from the set shown: the way with the fewest taps, and a key of the set shown before all.
  std::vector<std::pair<KeyLayer, std::vector<std::shared_ptr<Button>>>> ways{{shown_, {}}};
  // An index loop because `ways` grows while it is walked. Each entry pairs a layer with the
  // buttons that reach it from shown_. For a key found only on layer C, reached from A through B:
  // {A,{}}, then {B,{toB}}, then {C,{toB,toC}}, giving {toB,toC,key}.
  for (std::size_t next = 0; next < ways.size(); ++next) {
    const KeySet* set = keySet(ways[next].first);
    // A layer that a key names but that has no set is skipped.
    if (!set) continue;
    std::vector<std::shared_ptr<Button>> way = ways[next].second;
    for (const auto& row : set->rows) {
      for (const Key& key : row) {
        // Switch keys match by label and the others by typed text, so a label such as "⇧" finds
        // the shift key.
        if (!isWanted(key.spec)) continue;
        way.push_back(key.button);
        return way;
      }
    }
    // A layer's switch keys are queued only after none of its own keys matched, so the fewest taps
    // win.
    for (const auto& row : set->rows) {
      for (const Key& key : row) {
        if (!key.spec.shows) continue;
        KeyLayer leadsTo = *key.spec.shows;
        // A layer already queued, including the start, is not queued again. This keeps the first
        // and shortest way and stops loops between layers.
        if (std::any_of(ways.begin(), ways.end(), [&](const auto& known) { return known.first == leadsTo; }))
          continue;
        auto further = way;
        further.push_back(key.button);
        ways.push_back({leadsTo, further});
      }
    }
  }
  // Also empty before the first build, when sets_ holds nothing.
  return {};
}

const KeyboardView::KeySet* KeyboardView::keySet(KeyLayer layer) const {
  for (const KeySet& set : sets_) {
    if (set.layer == layer) return &set;
  }
  return nullptr;
}

// If no set has `layer`, shown_ still changes and every set is hidden.
void KeyboardView::show(KeyLayer layer) {
  shown_ = layer;
  for (const KeySet& set : sets_) set.view->setHidden(set.layer != shown_);
}

void KeyboardView::press(const KeySpec& spec) {
  if (spec.shows) return show(*spec.shows);
  // Delete does not leave the capitals, so a mistake can be removed without losing the shift.
  typeInto(spec.text);
  // The capitals are for one key.
  if (shown_ == KeyLayer::Capitals && spec.text != kDeleteKeyText) show(KeyLayer::Main);
}

std::shared_ptr<Button> KeyboardView::makeButton(const KeySpec& spec, KeyLayer layer) {
  auto button = std::make_shared<Button>(ButtonType::Custom);
  button->setTitle(spec.label);
  button->setTitleColor(Color::blackColor());
  // Pad keyboards use 24 points for every key; other keyboards use 15 for switch keys and 18 for
  // the rest.
  button->titleLabel()->setFont(Font::systemFont(isPad(type_) ? 24 : spec.shows ? 15 : 18));
  // The keys that change the set are grey, but for the shift key, lit while the capitals are shown.
  bool lit = layer == KeyLayer::Capitals && spec.shows == KeyLayer::Main;
  button->setBackgroundColor(spec.shows && !lit ? kSetKeyColor : Color::whiteColor());
  button->layer().setCornerRadius(5);
  // A key with neither text nor layer is hidden but still takes its width in the row.
  button->setHidden(spec.text.empty() && !spec.shows);
  // The action captures `this` raw; the weak pointer keeps a tap from reaching a destroyed
  // keyboard.
  std::weak_ptr<Object> weakSelf = weak_from_this();
  button->addAction(ControlEvent::TouchUpInside, [this, weakSelf, spec](Control&) {
    if (!weakSelf.expired()) press(spec);
  });
  return button;
}

// shown_ survives the rebuild, so the same layer is shown again on the new views.
void KeyboardView::rebuild() {
  for (const KeySet& set : sets_) set.view->removeFromSuperview();
  sets_.clear();
  for (const KeyLayout& layout : keyLayoutsOf(type_)) {
    KeySet set{layout.layer, {}, std::make_shared<View>()};
    for (const auto& specs : layout.rows) {
      auto& row = set.rows.emplace_back();
      for (const KeySpec& spec : specs) {
        row.push_back({spec, makeButton(spec, layout.layer)});
        set.view->addSubview(row.back().button);
      }
    }
    addSubview(set.view);
    sets_.push_back(std::move(set));
  }
  built_ = true;
  show(shown_);
}

void KeyboardView::layoutSubviews() {
  if (!built_) rebuild();
  Rect b = bounds();
  const int across = keysAcross(type_);
  // All `across` unit keys and across+1 gaps fill the width: at 320 wide with 10 across, (320 −
  // 66) / 10 = 25.4.
  const double keyWidth = (b.width() - kGap * (across + 1)) / across;
  // A key `keys` units wide also spans the gaps between those units. With 25.4-point keys, 1.5
  // units give 38.1 + 3 = 41.1, so wide keys line up with narrow ones.
  auto widthOf = [&](double keys) { return keys * keyWidth + (keys - 1) * kGap; };
  for (KeySet& set : sets_) {
    set.view->setFrame(b);
    // Each set divides the height by its own row count: 216 high with 4 rows gives (216 − 30) / 4
    // = 46.5.
    const double rowHeight = (b.height() - kGap * (set.rows.size() + 1)) / set.rows.size();
    for (std::size_t r = 0; r < set.rows.size(); ++r) {
      auto& row = set.rows[r];
      // Rows narrower than the widest sit centred, with keys of one size.
      double rowWidth = -kGap;
      for (const Key& key : row) rowWidth += widthOf(key.spec.width) + kGap;
      // A full row of `across` unit keys measures width − 2·kGap, so it starts at x = kGap.
      double x = (b.width() - rowWidth) / 2;
      const double y = kGap + r * (rowHeight + kGap);
      for (Key& key : row) {
        const double width = widthOf(key.spec.width);
        key.button->setFrame({x, y, width, rowHeight});
        x += width + kGap;
      }
    }
  }
}

}  // namespace ui
