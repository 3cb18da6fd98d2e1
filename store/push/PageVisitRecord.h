#pragma once
// The page-visit record that the splash's link, the measuring screen's welcome card and the discover pages
// hand to NXCommDataController::uploadPageRemainTime: {"devId", "ver", "btm", "etm", "stms", "surl", "stl",
// "stype", "pId"}, with the phone identifier, the recorded version "1.1.2" and no times.

#include <string>

#include "platform/foundation/Value.h"

platform::Value pageVisitRecord(const std::string& url, const std::string& title,
                                const std::string& visitType, platform::Value pageId);
