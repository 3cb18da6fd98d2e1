#pragma once
// What tables and collection views share about their cells: the registrations that make a new cell for a
// reuse identifier, and the cells that left the screen, kept under their identifiers until dequeued.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// Cell: a view with reuseIdentifier(), setHighlighted(bool) and prepareForReuse().
template <class Cell>
class CellReuseQueue {
 public:
  using Factory = std::function<std::shared_ptr<Cell>()>;

  void registerFactory(const std::string& identifier, Factory factory) {
    registrations_[identifier] = std::move(factory);
  }

  // A cell kept under the identifier, told by prepareForReuse; nullptr when none waits.
  std::shared_ptr<Cell> dequeue(const std::string& identifier) {
    auto& queue = reusable_[identifier];
    if (queue.empty()) return nullptr;
    auto cell = queue.back();
    queue.pop_back();
    cell->prepareForReuse();
    return cell;
  }

  // A new cell of the identifier's registration; nullptr without one, or when it made none.
  std::shared_ptr<Cell> makeRegistered(const std::string& identifier) const {
    auto registration = registrations_.find(identifier);
    return registration == registrations_.end() ? nullptr : registration->second();
  }

  // The cell leaves the screen unhighlighted and is kept when it has a reuse identifier.
  void enqueue(const std::shared_ptr<Cell>& cell) {
    cell->removeFromSuperview();
    cell->setHighlighted(false);
    if (!cell->reuseIdentifier().empty()) reusable_[cell->reuseIdentifier()].push_back(cell);
  }

 private:
  std::map<std::string, std::vector<std::shared_ptr<Cell>>> reusable_;
  std::map<std::string, Factory> registrations_;
};

}  // namespace ui
