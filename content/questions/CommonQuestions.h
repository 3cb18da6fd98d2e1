#pragma once
// The ten questions about high blood pressure of the question-and-answer page, with their answers, as the
// string table's keys (the numbers belong to the question texts).

#include <array>

struct CommonQuestion {
  const char* question;
  const char* answer;
};

inline constexpr int kCommonQuestionCount = 10;

const std::array<CommonQuestion, kCommonQuestionCount>& commonQuestions();
