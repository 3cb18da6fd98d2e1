#pragma once
// Application versions ordered as people read them: runs of digits compare by their value ("2.10" is newer
// than "2.9"), other characters one by one, and a version that is the beginning of another is older
// ("1.0" before "1.0.1").

#include <string_view>

// -1 when `version` is older than `other`, 0 when they are equal, 1 when it is newer.
int compareVersion(std::string_view version, std::string_view other);
// The negated result, for sorting newest first.
int compareVersionDescending(std::string_view version, std::string_view other);
