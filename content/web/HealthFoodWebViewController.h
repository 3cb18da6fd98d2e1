#pragma once
// The article web page, opened by the article lists and the healthy-food grid with an article's link. Its
// web view keeps the frame of the interface file; only on the 3.5-inch phone is it made 480 points high.

#include "content/web/WebPageScreen.h"

class HealthFoodWebViewController : public WebPageScreen {
 public:
  HealthFoodWebViewController();

 protected:
  void placeWebView(bool shortPhone) override;
};
