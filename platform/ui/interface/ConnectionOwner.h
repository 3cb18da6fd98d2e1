#pragma once
// An object that reads an interface file onto itself: a view controller, or a cell class with a file of its
// own. Its constructor offers outlets and actions by name (outlet("timeLabel", timeLabel_)), and the
// interface loader is handed connections().

#include <memory>
#include <string>

#include "platform/ui/interface/Connections.h"

namespace ui {

class ConnectionOwner {
 public:
  virtual ~ConnectionOwner() = default;
  Connections& connections() { return connections_; }

 protected:
  template <class T>
  void outlet(const std::string& name, std::shared_ptr<T>& slot) {
    connections_.outlet(name, slot);
  }
  template <class T>
  void outlet(const std::string& name, std::weak_ptr<T>& slot) {
    connections_.outlet(name, slot);
  }
  void action(const std::string& name, Connections::Action action) {
    connections_.action(name, std::move(action));
  }

 private:
  Connections connections_;
};

}  // namespace ui
