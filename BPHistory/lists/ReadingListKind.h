#pragma once
// What sets the blood-pressure list and the pulse list apart; everything else they share.

namespace lists {

struct ReadingListKind {
  const char* interfaceName;
  const char* title;
  const char* tableOutlet;
  // Posted by the result screen and the unit page; rebuilds the list.
  const char* rebuildNotification;
  const char* pageName;
  const char* refreshEvent;
  const char* swipeDeleteEvent;
  const char* deleteEvent;
  const char* editEvent;
  // The origin the result screen is opened with.
  const char* pageFrom;
  bool showsPulse;
};

}  // namespace lists
