#pragma once
// The root of everything the toolkit shares by std::shared_ptr: views, controllers, bar items, gesture
// recognizers. Objects must be owned by a shared_ptr before other objects link to them, because links back
// (superviews, delegates, owners of actions) are weak references taken from that shared_ptr.

#include <memory>

namespace ui {

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;

  // This object as a strong or weak reference of its own class or of an interface it implements (a
  // delegate interface, say); empty when it is not owned by a shared_ptr or is not of that type.
  template <class T>
  std::shared_ptr<T> strongAs() {
    return std::dynamic_pointer_cast<T>(weak_from_this().lock());
  }
  template <class T>
  std::weak_ptr<T> weakAs() {
    return strongAs<T>();
  }
  template <class T>
  std::shared_ptr<const T> strongAs() const {
    return std::dynamic_pointer_cast<const T>(weak_from_this().lock());
  }

 protected:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
};

}  // namespace ui
