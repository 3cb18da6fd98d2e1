/*
 * Computes the welcome card's part frames; only the container depends on the content and window,
 * the rest are fixed per screen height.
 */
#include "measure/modal/ModalixCardGeometry.h"

#include <cmath>

ui::Rect modalixContainerFrame(ui::Size content, ui::Rect window) {
  ui::Rect card{0, 0, content.width + 2 * kModalixCardMargin, content.height + 2 * kModalixCardMargin};
  // Centres the card by matching its midpoint to the window's, rounded to whole points.
  card.origin = {std::round(window.midX() - card.midX()), std::round(window.midY() - card.midY())};
  return card;
}

ui::Rect modalixCloseButtonFrame(bool shortScreen) {
  // x 256 plus half of the 30-point width puts the button's centre at x 271, where the line below
  // sits.
  return {256, shortScreen ? -35.0 : -70.0, 30, 30};
}

ui::Rect modalixLineStartFrame(bool shortScreen) {
  return {271, shortScreen ? -4.0 : -38.0, 1, 0};
}

ui::Rect modalixLineEndFrame(bool shortScreen) {
  return shortScreen ? ui::Rect{271, -6, 1, 25} : ui::Rect{271, -40, 1, 60};
}
