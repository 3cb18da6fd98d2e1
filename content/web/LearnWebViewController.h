#pragma once
// The general web page screen, opened by the splash's link picture and the measuring screen's welcome card
// with a festival activity's link: its one web view fills the phone's screen (480 points high on the
// 3.5-inch phone, 568 on every other).

#include "content/web/WebPageScreen.h"

class LearnWebViewController : public WebPageScreen {
 public:
  LearnWebViewController();

 protected:
  void placeWebView(bool shortPhone) override;
};
