#pragma once
// Reading a request's application/x-www-form-urlencoded body the way any web server does: pairs split at "&",
// key and value at the first "=", "+" as a space and %XX as the byte it names.

#include <map>
#include <string>
#include <string_view>

namespace cloudsim {

using SimForm = std::map<std::string, std::string, std::less<>>;

SimForm decodeForm(std::string_view body);

}  // namespace cloudsim
