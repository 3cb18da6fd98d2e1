// Every interface file loads with the class that registers it, without a problem: a misspelt outlet or
// action, an unknown kind or key fails here rather than on a screen nobody opened.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/SourceTree.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/tables/TableViewCell.h"
#include "platform/ui/views/Label.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace ui;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Reports what goes wrong loading one named file. An unregistered name is itself the problem. A
// null maker loads with connections that accept any outlet or action name. Otherwise the owner is
// built, and if it is itself a view the file fills it; if not, the file loads against the owner's
// connections.
std::vector<std::string> problemsOf(const std::string& name, const InterfaceOwners& owners) {
  const InterfaceOwners::Maker* maker = owners.find(name);
  if (!maker) return {name + ".json: no class registers it"};
  std::optional<std::vector<std::string>> problems;
  if (!*maker) {
    Connections anyName;
    anyName.acceptAnyName(true);
    if (auto loaded = InterfaceLoader::load(name, anyName)) problems = loaded->problems;
  } else {
    std::shared_ptr<ConnectionOwner> owner = (*maker)();
    if (auto view = std::dynamic_pointer_cast<View>(owner)) {
      problems = InterfaceLoader::loadInto(name, view, owner->connections());
    } else if (auto loaded = InterfaceLoader::load(name, owner->connections())) {
      problems = loaded->problems;
    }
  }
  // A load that yields nothing, on any path above, is reported as describing no view.
  if (!problems) return {name + ".json: describes no view"};
  return *problems;
}

// The problems of every file under the resources' "ui" folder, and of registrations without a file.
std::vector<std::string> interfaceFileProblems(const InterfaceOwners& owners) {
  // The set keeps names unique and sorted. A missing folder only sets the error code and leaves
  // the set empty.
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(platform::AppDirectories::resource("ui"), error)) {
    if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
  }
  std::vector<std::string> problems;
  for (const std::string& name : names) {
    for (std::string& problem : problemsOf(name, owners)) problems.push_back(std::move(problem));
  }
  for (const auto& [name, maker] : owners.all()) {
    // A registration counts as having a file when either its own name or its short-phone-suffixed
    // name exists.
    if (!names.contains(name) && !names.contains(name + std::string(InterfaceLoader::kShortPhoneSuffix))) {
      problems.push_back(name + ": registered, but there is no such file");
    }
  }
  return problems;
}

class InterfaceFilesTest : public nxtest::TestEnvironment {};

TEST_F(InterfaceFilesTest, EveryShippedFileLoadsWithItsOwner) {
  // Points resources at the source tree's assets, so the shipped files are the ones checked.
  platform::AppDirectories::configure(dataDirectory(), platform::sourceTree() / "assets");
  EXPECT_THAT(interfaceFileProblems(InterfaceOwners::shared()), IsEmpty());
}

class Screen : public ViewController {
 public:
  Screen() : ViewController("Screen") {
    // Screen.json uses this outlet and action correctly, and Screen_3.5.json misspells both.
    outlet("titleLabel", titleLabel_);
    action("tap:", [](Object&) {});
  }

 private:
  std::shared_ptr<Label> titleLabel_;
};

class Cell : public TableViewCell {
 public:
  Cell() { outlet("timeLabel", timeLabel_); }

 private:
  std::shared_ptr<Label> timeLabel_;
};

TEST_F(InterfaceFilesTest, EachFileIsCheckedWithItsOwnerAndUnclaimedFilesFail) {
  auto resources = dataDirectory() / "resources";
  platform::AppDirectories::configure(dataDirectory(), resources);
  auto write = [&](const std::string& name, const std::string& json) {
    ASSERT_TRUE(platform::writeFileAtomically(resources / "ui" / (name + ".json"), json));
  };
  write("Screen", R"({"view": {"subviews": [
    {"kind": "Label", "outlet": "titleLabel"},
    {"kind": "Button", "actions": [{"event": "touchUpInside", "action": "tap:"}]}]}})");
  // The expected problems show this short-phone file is checked against Screen's outlets and
  // actions, not reported as unregistered.
  write("Screen_3.5", R"({"view": {"subviews": [
    {"kind": "Label", "outlet": "titelLabel"},
    {"kind": "Button", "actions": [{"event": "touchUpInside", "action": "tapped:"}]}]}})");
  // Cell's only problem is "Gauge", an unknown kind.
  write("Cell", R"({"view": {"kind": "TableViewCell", "subviews": [
    {"kind": "Label", "outlet": "timeLabel"}, {"kind": "Gauge"}]}})");
  // Loose has a null maker, so any outlet name passes, but the unknown key "txt" is still
  // reported.
  write("Loose", R"({"view": {"kind": "Label", "outlet": "anything", "txt": "a"}})");
  // Orphan has no registration, and Gone at the end is registered without a file.
  write("Orphan", R"({"view": {}})");

  InterfaceOwners owners;
  owners.add("Screen", [] { return std::make_shared<Screen>(); });
  owners.add("Cell", [] { return std::make_shared<Cell>(); });
  owners.add("Loose", nullptr);
  owners.add("Gone", [] { return std::make_shared<Screen>(); });

  // Exactly these six problems are reported, in any order.
  EXPECT_THAT(interfaceFileProblems(owners),
              UnorderedElementsAre(HasSubstr("no outlet \"titelLabel\""), HasSubstr("no action \"tapped:\""),
                                   HasSubstr("unknown kind \"Gauge\""), HasSubstr("unknown key \"txt\""),
                                   HasSubstr("Orphan.json: no class registers it"),
                                   HasSubstr("Gone: registered, but there is no such file")));
}

}  // namespace
