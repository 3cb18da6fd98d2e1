#pragma once
// What was typed into a form, as the forms measure it against their limits: without the spaces and tabs at
// its two ends (line breaks and inner spaces stay), counted in UTF-16 units as the phone counts characters.

#include <cstddef>
#include <string_view>

// A view into `text`.
std::string_view trimSpacesAndTabs(std::string_view text);
std::size_t trimmedLength(std::string_view text);
