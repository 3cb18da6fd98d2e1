#pragma once
// Screens that lay out by the phone's screen height (the 3.5-inch phone is 480 points high, later ones 568).

// A phone (not a tablet) whose main screen is this many points high.
bool isPhoneScreenHigh(double points);
