#pragma once
// Drives the screen as a user would, for tests: finds views (by outlet name, tag, type or text), taps,
// long-presses, swipes and types through the real touch path (hit-testing, gesture recognizers, controls),
// presses alert buttons, reads what views show, lets animations finish on the virtual clock, and takes
// screenshots. It looks at every visible window, front to back.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/View.h"

namespace ui {
class PickerView;
}

namespace ui::testing {

class UiDriver {
 public:
  // Finding. Text and type searches look only at visible views.
  std::shared_ptr<View> find(const std::string& identifier) const;
  template <class V>
  std::shared_ptr<V> find(const std::string& identifier) const {
    return std::dynamic_pointer_cast<V>(find(identifier));
  }
  std::shared_ptr<View> findByTag(int tag) const;
  std::shared_ptr<View> findByText(const std::string& text) const;
  template <class V>
  std::vector<std::shared_ptr<V>> findAll() const {
    std::vector<std::shared_ptr<V>> found;
    for (const auto& view : visibleViews()) {
      if (auto typed = std::dynamic_pointer_cast<V>(view)) found.push_back(typed);
    }
    return found;
  }
  // On screen: in a visible window, with no hidden or transparent view above it in the tree.
  bool isVisible(const View& view) const;

  // Acting. A tap lands where hit-testing sends it; the answer says whether that was the view or inside it.
  bool tap(const View& view);
  bool tapText(const std::string& text);
  void tapAt(Point screenPoint);
  void longPress(const View& view, double seconds = 1.0);
  // A quick flick: the content it moves glides on.
  void swipe(const View& view, SwipeDirection direction, double distance = 100);
  // A finger moved from the view's centre by `by`, held still and then lifted, so nothing glides.
  void drag(const View& view, Point by);
  void dragAt(Point screenPoint, Point by);
  // Turns the picker's wheel to the row as a finger would (a slow drag), and lets it come to rest.
  void pick(PickerView& picker, int row, int component);
  // The mouse wheel turned by quick notches (0.05 s apart) over the screen point, as in the window: positive
  // notches, towards the user, show what lies further down and turn a picker wheel on to later rows. Nothing
  // is left to settle; false when some notch moved nothing.
  bool wheel(Point screenPoint, int notches);
  // Into the key window's text input responder (an alert's entry field first); false when it takes no text.
  bool type(const std::string& text);
  bool deleteBackward();
  // On the on-screen keys, one tap after another as a person types, changing the set of keys shown on the
  // way (⇧, 123, #+=, ABC); false when the keys are not up, a character has no key or a tap misses its key.
  bool typeOnKeys(const std::string& text);
  // The system running short of memory, as the application hears it from the system.
  void raiseMemoryWarning();

  // The alert, action sheet or alert controller on top, its texts, and its buttons by title or index.
  std::shared_ptr<View> topAlert() const;
  std::string alertTitle() const;
  std::string alertMessage() const;
  std::vector<std::string> alertButtonTitles() const;
  bool pressAlertButton(const std::string& title);
  bool pressAlertButton(int index);

  // Reading.
  std::string text(const View& view) const { return view.visibleText(); }
  // The picture's name ("6-1.png"), or "" when it shows none.
  std::string imageName(const View& view) const;
  Rect frameOnScreen(const View& view) const;

  // Runs what is due and moves the virtual clock on until no animation that ends is running.
  void settle(double limitSeconds = 5);
  static void setAnimationsInstant(bool instant);

  ImagePtr screenshot(double scale = 0) const;
  bool screenshot(const std::filesystem::path& path, double scale = 0) const;

 private:
  std::vector<std::shared_ptr<View>> visibleViews() const;
  Point screenCenter(const View& view) const;
};

}  // namespace ui::testing
