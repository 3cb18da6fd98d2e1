#pragma once
// What a screen hears while it lives: notifications and run-loop timers that call one of its operations,
// registered with the screen as their owner, so that nothing reaches a screen that has gone.

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

template <class Screen>
void observeWhileAlive(Screen& screen, const std::string& name, void (Screen::*handler)()) {
  std::weak_ptr<Screen> weak = screen.template strongAs<Screen>();
  platform::NotificationCenter::defaultCenter().addObserver(
      &screen, name,
      [weak, handler](const platform::Notification&) {
        if (auto alive = weak.lock()) ((*alive).*handler)();
      },
      nullptr, screen.weak_from_this());
}

template <class Screen>
void observeWhileAlive(Screen& screen, const std::string& name,
                       void (Screen::*handler)(const platform::Value&)) {
  std::weak_ptr<Screen> weak = screen.template strongAs<Screen>();
  platform::NotificationCenter::defaultCenter().addObserver(
      &screen, name,
      [weak, handler](const platform::Notification& notification) {
        if (auto alive = weak.lock()) ((*alive).*handler)(notification.userInfo);
      },
      nullptr, screen.weak_from_this());
}

template <class Screen>
platform::TimerRef timerWhileAlive(Screen& screen, double interval, bool repeats, void (Screen::*tick)()) {
  std::weak_ptr<Screen> weak = screen.template strongAs<Screen>();
  return platform::RunLoop::main().scheduleTimer(
      interval, repeats,
      [weak, tick](platform::Timer&) {
        if (auto alive = weak.lock()) ((*alive).*tick)();
      },
      screen.weak_from_this());
}
