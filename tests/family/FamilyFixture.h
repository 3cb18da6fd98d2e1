#pragma once
// The application started with a signed-in account holder against the loopback cloud, the family page
// opened from the Me page's "我的亲友" as a person opens it, and what the family pages show and send:
// alerts, the progress overlay, the member record bodies the cloud received.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "family/cells/FamilyManagementTableViewCell.h"
#include "family/members/FamilyManagementViewController.h"
#include "family/members/FamilyMemberViewController.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/Toolbar.h"
#include "platform/ui/pickers/DatePicker.h"
#include "platform/ui/pickers/PickerView.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Button.h"
#include "store/model/MemberUser.h"
#include "tests/app/ShellFixture.h"

namespace familytest {

inline constexpr char kMemberWord[] = "familyMember_up_returnInfo";

// Percent-escaping as a form body carries a value: everything but letters, digits and "-._~".
inline std::string escaped(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

class FamilyFixture : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    holder = keepAccount();
    holder->setName(std::string("王小明"));
    StoreStack::shared().managedObjectContext()->save();
    beforeLaunch();
    launch();
    passSplash();
    answer();
  }

  // What the cloud holds before the application starts.
  virtual void beforeLaunch() {}
  std::int64_t holderNumber() const { return holder->cloudSerialNumber().value_or(0); }
  // A member of the holder's family at the cloud, as another phone would have added it.
  nlohmann::json cloudMember(const std::string& name,
                             const nlohmann::json& profile = nlohmann::json::object()) {
    return sim->store().addFamilyMember(holderNumber(), name, profile);
  }

  // Lets the cloud's answers arrive and the screens settle.
  void answer() {
    runUntilIdle();
    driver.settle();
    runUntilIdle();
  }
  // The family page as the Me page's row opens it, with the family downloaded.
  std::shared_ptr<FamilyManagementViewController> openFamily() {
    driver.tapText("我的");
    driver.settle();
    driver.tapText("我的亲友");
    answer();
    return list();
  }
  std::shared_ptr<FamilyManagementViewController> list() const {
    return std::dynamic_pointer_cast<FamilyManagementViewController>(topScreen());
  }
  std::shared_ptr<FamilyMemberViewController> editor() const {
    return std::dynamic_pointer_cast<FamilyMemberViewController>(topScreen());
  }
  // The editor of the member named so, opened from its row.
  std::shared_ptr<FamilyMemberViewController> openMember(const std::string& name) {
    driver.tapText(name);
    answer();
    return editor();
  }

  void tap(const std::string& text) {
    driver.tapText(text);
    driver.settle();
  }
  // The editor's keyboard toolbar, "下一项" or "完成": the add page's own button also reads 完成.
  void tapToolbar(const std::string& title) {
    const auto& toolbar = editor()->toolbar;
    for (const auto& item : toolbar->items()) {
      if (item->title() != title) continue;
      EXPECT_TRUE(driver.tap(*toolbar->viewForItem(*item))) << title;
      driver.settle();
      return;
    }
    ADD_FAILURE() << "no toolbar button " << title;
  }
  void typeInto(const std::shared_ptr<ui::TextField>& field, const std::string& text) {
    driver.tap(*field);
    driver.type(text);
    driver.settle();
  }
  // The wheel under a field, as the field shows it when tapped.
  static ui::PickerView& wheelOf(const std::shared_ptr<ui::TextField>& field) {
    return *std::dynamic_pointer_cast<ui::PickerView>(field->inputView());
  }
  // The editor's form filled as a person fills it: the name typed, then through "下一项" a birthday of
  // 1900-01-01, 女, 165 cm and the weight wheel turned to 1 and then 8.
  void fillForm(FamilyMemberViewController& screen, const std::string& name) {
    typeInto(screen.nameTextField, name);
    tapToolbar("下一项");
    ui::PickerView& days = *screen.birthdayPickerView->pickerView();
    for (int component : {0, 1, 2}) driver.pick(days, 0, component);
    tapToolbar("下一项");
    driver.pick(wheelOf(screen.sexTextField), 1, 0);
    tapToolbar("下一项");
    driver.pick(wheelOf(screen.heightTextField), 165, 0);
    tapToolbar("下一项");
    driver.pick(wheelOf(screen.weightTextField), 1, 0);
    driver.pick(wheelOf(screen.weightTextField), 8, 1);
    tapToolbar("完成");
  }
  // A member added from the family page as a person adds one.
  void addMember(const std::string& name) {
    openFamily();
    tap("+ 添加家人");
    fillForm(*editor(), name);
    tap("完成");
    answer();
    pressAlert("确定");
  }

  // The family page's table and its rows.
  std::shared_ptr<ui::TableView> table() const { return driver.find<ui::TableView>("familyMemberTable"); }
  std::shared_ptr<FamilyManagementTableViewCell> cell(int row) const {
    return std::dynamic_pointer_cast<FamilyManagementTableViewCell>(table()->cellForRowAtIndexPath({0, row}));
  }
  // In edit mode: the row's delete mark, then its delete button; the confirmation comes up.
  void deleteRow(int row) {
    ASSERT_TRUE(cell(row));
    ui::Rect shown = driver.frameOnScreen(*cell(row));
    driver.tapAt({shown.minX() + 16, shown.midY()});
    driver.settle();
    ASSERT_TRUE(cell(row)->deleteConfirmationButton());
    driver.tap(*cell(row)->deleteConfirmationButton());
    driver.settle();
  }

  // The alert on top as "title|message", or "" when none is up.
  std::string alert() const {
    return driver.topAlert() ? driver.alertTitle() + "|" + driver.alertMessage() : "";
  }
  void pressAlert(const std::string& button) {
    driver.pressAlertButton(button);
    driver.settle();
  }
  bool overlayShown() const {
    return ui::ProgressOverlay::findOn(ui::Application::shared().keyWindow()) != nullptr;
  }

  // The member record bodies the cloud received, after the configure string that heads every request.
  std::vector<std::string> memberBodies() const {
    std::vector<std::string> bodies;
    for (const auto& request : sim->requestsFor(kMemberWord))
      bodies.push_back(request.body.substr(request.body.find("&QueueNum=")));
    return bodies;
  }
  std::string memberField(const std::string& key, std::size_t request = 0) const {
    auto requests = sim->requestsFor(kMemberWord);
    if (request >= requests.size()) return "<no request>";
    auto found = requests[request].form.find(key);
    return found == requests[request].form.end() ? "<missing>" : found->second;
  }
  static std::string token(std::int64_t person) {
    return CloudTokenStore::accessToken(std::to_string(person));
  }

  // With NX_RENDERS naming a folder, the screen as it stands is written there as <name>.png to look at.
  void render(const std::string& name) {
    driver.settle();
    if (const char* folder = std::getenv("NX_RENDERS"))
      driver.screenshot(std::filesystem::path(folder) / (name + ".png"), 2);
  }

  std::shared_ptr<User> holder;
};

}  // namespace familytest
