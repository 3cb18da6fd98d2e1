#include "tests/measure/support/MeasureFixture.h"

#include <algorithm>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "app/startup/DeviceStartup.h"
#include "app/startup/ShellServicesStartup.h"
#include "common/shell/NXNavigationViewController.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Label.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/Cloud4Function/support/SignedInHolder.h"

namespace measuretest {

namespace {

std::shared_ptr<ui::View> descendant(const std::shared_ptr<ui::View>& view, const std::string& identifier) {
  if (view->identifier() == identifier) return view;
  for (const auto& subview : view->subviews())
    if (auto found = descendant(subview, identifier)) return found;
  return nullptr;
}
}  // namespace

void MeasureFixture::SetUp() {
  TestEnvironment::SetUp();
  platform::Configuration::shared().set("wifi.localPort", 0);
  sim = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
  ASSERT_TRUE(sim);
  nxtest::useLoopbackCloud(sim->url());
  installApplicationServices();
  createDeviceCommunication();
  // The first-run preferences of start-up.
  platform::UserDefaults::standard().setString("BPUnit", "mmHg");
  monitor = monitorsim::SimulatedKA10L::make();
  monitor->placeIn(ble::SimulatedAir::shared());
}

void MeasureFixture::TearDown() {
  runUntilIdle();
  if (window) window->setHidden(true);
  window.reset();
  sim->stop();
  TestEnvironment::TearDown();
}

std::shared_ptr<User> MeasureFixture::signIn() {
  std::shared_ptr<User> holder = nxtest::signInHolder(*sim, kHolderName, kHolderPassword, "李雷");
  holderNumber_ = holder->cloudSerialNumber().value_or(0);
  return holder;
}

void MeasureFixture::useAsGuest() {
  NXUserDatabaseControllerYQ::createGuestUser();
  EXPECT_TRUE(StoreStack::shared().managedObjectContext()->save());
  NXUserDatabaseControllerYQ::setCurrentUser("Guest");
}

std::shared_ptr<MemberUser> MeasureFixture::addMember(std::int64_t number, const std::string& name) {
  auto context = StoreStack::shared().managedObjectContext();
  auto member = context->insertNewObject<MemberUser>();
  member->setMemberCloudSerialNumber(number);
  member->setMemberRule(name);
  member->setMemberGUID(name + "@family.example.com");
  NXUserDatabaseControllerYQ::getCurrentUser()->addMemberUserObject(member);
  EXPECT_TRUE(context->save());
  // The cloud's family holds the member as the phone does: the measuring screen asks for it when it loads.
  sim->store().familyOf(holderNumber_);
  sim->store().addItem(holderNumber_, "member",
                       {{"mberId", number}, {"mberRule", name}, {"memberGUID", *member->memberGUID()}});
  return member;
}

std::shared_ptr<BPMeasureResult> MeasureFixture::storeReading(int sys, int dia, int pulse, int level,
                                                              const std::shared_ptr<MemberUser>& member,
                                                              double measuredAt) {
  auto context = StoreStack::shared().managedObjectContext();
  auto reading = context->insertNewObject<BPMeasureResult>();
  reading->setSys(sys);
  reading->setDia(dia);
  reading->setPulse(pulse);
  reading->setWHO(level);
  // Every field a measured reading carries.
  reading->setIsIHB(false);
  reading->setBpMood(0);
  reading->setBpState(0);
  reading->setTakeMedicine(-1);
  reading->setTimezone(8);
  reading->setBpResultSource(0);
  reading->setBpMeasureNote(platform::Data{});
  reading->setWave(platform::Data(40, 0x40));
  reading->setWeather(std::string(BPMeasureResult::kNoWeather));
  reading->setLat(0.0);
  reading->setLon(0.0);
  reading->setBpModifyDate(platform::Date{measuredAt});
  reading->setBpNoteDate(platform::Date{measuredAt});
  reading->setBpMeasureDate(platform::Date{measuredAt});
  char id[40];
  std::snprintf(id, sizeof id, "A1B2C3D4E5F6%010lld%02d00000000", static_cast<long long>(measuredAt),
                pulse % 100);
  reading->setBpDataID(std::string(id));
  reading->setDeviceSource(std::string("KA10L"));
  reading->setDeviceID(std::string("A1B2C3D4E5F6"));
  if (member) {
    member->addBpMeasureReasultObject(reading);
  } else {
    NXUserDatabaseControllerYQ::getCurrentUser()->addBpMeasureResultObject(reading);
  }
  EXPECT_TRUE(context->save());
  return reading;
}

void MeasureFixture::showHome(const std::string& pageFrom) {
  window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  home()->setPageFrom(pageFrom);
  window->setRootViewController(NXNavigationViewController::sharedNXNavigationWithRootViewController(home()));
  driver.settle();
  runUntilIdle();
}

std::shared_ptr<BPMeasureViewController> MeasureFixture::measuring() const {
  return std::dynamic_pointer_cast<BPMeasureViewController>(home()->moduleController(HomePageModuleMeasure));
}

std::shared_ptr<ui::ViewController> MeasureFixture::topScreen() const {
  auto navigation = home()->viewController()->navigationController();
  return navigation ? navigation->topViewController() : nullptr;
}

std::shared_ptr<BPReasultViewController> MeasureFixture::resultScreen() const {
  return std::dynamic_pointer_cast<BPReasultViewController>(topScreen());
}

std::shared_ptr<BPReasultViewController> MeasureFixture::openResult(
    const std::shared_ptr<BPMeasureResult>& reading, const std::string& pageFrom,
    const std::shared_ptr<MemberUser>& member) {
  auto screen = std::make_shared<BPReasultViewController>(reading, member, pageFrom);
  home()->viewController()->navigationController()->pushViewController(screen, false);
  driver.settle();
  return screen;
}

void MeasureFixture::monitorMeasures(const monitorsim::KA10LReading& reading) {
  auto script = monitor->measurementScript();
  script.result = reading;
  monitor->setMeasurementScript(script);
}

bool MeasureFixture::runUntil(const std::function<bool()>& done, double limitSeconds) {
  return platform::RunLoop::main().advanceUntil(done, limitSeconds);
}

bool MeasureFixture::waitForMonitor() {
  bool connected = runUntil([this] { return measuring() && measuring()->isConnectted(); });
  driver.settle();
  return connected && visible("bpStartMeasureButton");
}

bool MeasureFixture::waitForMeasurementEnd() {
  bool ended = runUntil([this] { return !measuring()->isMeasuring() && !monitor->isMeasuring(); });
  advance(BPMeasureViewController::kResultScreenDelay);
  driver.settle();
  runUntilIdle();
  return ended;
}

std::string MeasureFixture::text(const std::string& outlet) const {
  auto view = driver.find(outlet);
  return view ? driver.text(*view) : "<none>";
}

ui::Rect MeasureFixture::frame(const std::string& outlet) const {
  auto view = driver.find(outlet);
  return view ? view->frame() : ui::Rect{};
}

bool MeasureFixture::visible(const std::string& outlet) const {
  auto view = driver.find(outlet);
  return view && driver.isVisible(*view);
}

platform::Array MeasureFixture::queued(int dataType, std::int64_t owner) const {
  return Cloud4GenerateLogClass().readActionLogWithDataType(dataType, std::to_string(owner));
}

std::shared_ptr<ui::Button> MeasureFixture::closeControl(MeasureMemberViewController& picker) {
  for (const auto& view : picker.view()->subviews())
    if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) return button;
  return nullptr;
}

bool MeasureFixture::pressInResult(const std::string& identifier) {
  auto scroll = driver.find<ui::ScrollView>("bpResultScrollView");
  auto target = scroll ? descendant(scroll, identifier) : nullptr;
  if (!target) return false;
  ui::Rect inContent = target->convertRectTo(target->bounds(), scroll.get());
  scroll->setContentOffset({0, std::clamp(inContent.y() - 100, scroll->minimumContentOffset().y,
                                          scroll->maximumContentOffset().y)});
  driver.settle();
  bool tapped = driver.tap(*target);
  driver.settle();
  return tapped;
}

}  // namespace measuretest
