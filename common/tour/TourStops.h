#pragma once
// The stops of the tour (`scripts/run --tour DIR`): the application started for real on a virtual clock
// against the loopback cloud and the simulated monitor, driven through its screens as a person would, with
// a picture of every screen state it passes written to DIR. Each subsystem registers the stops of its own
// screens beside their code; the tour runs them in order of `order`, each starting where the one before
// left the application (after the shell's stops: the home screen on its Measure module).
//
// Orders by subsystem, so that stops fall on the main road in its sequence: 100 start-up and home screen,
// 200 measuring and result, 300 history and sharing, 400 discover and content, 500 Me pages, 600 family,
// 700 accounts (sign-in screens reached by signing out last).
//
//     const TourStopRegistration kResultStop(210, "result", [](TourGuide& tour) {
//       tour.driver().tapText("开始测量");
//       tour.wait(40);
//       tour.snap("result-level-6");
//     });

#include <functional>
#include <memory>
#include <string>
#include <vector>

class HomeScreen;

namespace ui::testing {
class UiDriver;
}

class TourGuide {
 public:
  virtual ~TourGuide() = default;
  // Finds, taps and types as a person would.
  virtual ui::testing::UiDriver& driver() = 0;
  // Writes "<NN>-<name>.png" of the screen as it stands (NN counts the pictures of the tour).
  virtual void snap(const std::string& name) = 0;
  // Moves the clock on by `seconds`, running what falls due and letting cloud answers arrive.
  virtual void wait(double seconds) = 0;
  // Runs what is due until no animation is left running.
  virtual void settle() = 0;
  // The home screen, with every screen pushed over it popped and every presentation dismissed.
  virtual std::shared_ptr<HomeScreen> backToHome() = 0;
  // Switches the simulated KA10L off (its link drops and it stops advertising) or on again, as a person
  // would with its button.
  virtual void switchMonitor(bool on) = 0;
};

struct TourStop {
  double order = 0;
  std::string name;
  std::function<void(TourGuide&)> visit;
};

class TourStops {
 public:
  static void add(TourStop stop);
  // Every stop, by order (stops of equal order in the order they were registered).
  static std::vector<TourStop> inOrder();

 private:
  static std::vector<TourStop>& stops();
};

struct TourStopRegistration {
  TourStopRegistration(double order, std::string name, std::function<void(TourGuide&)> visit) {
    TourStops::add(TourStop{order, std::move(name), std::move(visit)});
  }
};
