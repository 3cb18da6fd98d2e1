#pragma once
// What the family-doctor pages share: their scroll view's place, the service's telephone number and the
// address of the doctor-questions page.

#include <string>

#include "platform/ui/geometry/Geometry.h"

namespace ui {
class ScrollView;
}

// At (0, 64), 416 points high on the 3.5-inch phone and 504 elsewhere, scrolling over `contentSize`.
void placeDoctorScrollView(ui::ScrollView& scrollView, ui::Size contentSize);
// The family-doctor service's telephone number (the setting "familyDoctor.hotline").
std::string familyDoctorHotline();
// The page the account's doctor chat is kept at ("myChatWeb<account>", empty when stored empty), else the
// doctor-questions page of the cloud's China API host (the setting "familyDoctor.questionsHost").
std::string doctorQuestionsAddress(const std::string& accountName);
