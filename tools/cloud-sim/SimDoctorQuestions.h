#pragma once
// The family-doctor service's page of doctor questions, as the cloud serves it on its China API host
// (GET /ka10mh5/nX_DoctorQuestions.htm).

#include <string>

namespace cloudsim {

inline constexpr char kDoctorQuestionsPath[] = "/ka10mh5/nX_DoctorQuestions.htm";

std::string doctorQuestionsPage();

}  // namespace cloudsim
