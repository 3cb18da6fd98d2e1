#pragma once
// A test's registration into a process-wide registry (screens by name, home-screen modules) for the scope
// of the object: what the key held before, or nothing, is put back when it ends. Registries outlive every
// test, so a maker left behind would be called by a later test, with the locals or the fixture it captured
// long gone.
//
//     std::vector<std::string> opened;
//     nxtest::ScopedRegistration<ScreenRegistry> questions("AskAndQuestionViewController",
//                                                          [&](const ScreenArguments&) { ... });
//
// Declare it after what its maker captures, so that it ends first. The registry offers
// exchange(key, entry or nothing), answering the entry it replaced.

#include <optional>
#include <utility>

namespace nxtest {

template <class Registry>
class ScopedRegistration {
 public:
  ScopedRegistration(typename Registry::Key key, typename Registry::Entry entry)
      : key_(std::move(key)), replaced_(Registry::exchange(key_, std::move(entry))) {}
  ~ScopedRegistration() { Registry::exchange(key_, std::move(replaced_)); }
  ScopedRegistration(const ScopedRegistration&) = delete;
  ScopedRegistration& operator=(const ScopedRegistration&) = delete;

 private:
  typename Registry::Key key_;
  std::optional<typename Registry::Entry> replaced_;
};

}  // namespace nxtest
