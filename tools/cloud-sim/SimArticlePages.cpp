#include "tools/cloud-sim/SimArticlePages.h"

#include <cstdio>

#include "tools/cloud-sim/SimContent.h"

namespace cloudsim {
namespace {

// The published article whose link under `key` ends in "/<folder>/<name>" (any query left out).
std::optional<nlohmann::json> articleLinkedAs(SimStore& store, const std::string& selfUrl, const char* key,
                                              const std::string& folder, const std::string& name) {
  const std::string ending = "/" + folder + "/" + name;
  for (nlohmann::json& article : publishedArticles(store, selfUrl)) {
    if (!article[key].is_string()) continue;
    std::string link = article[key].get<std::string>();
    link = link.substr(0, link.find_first_of("?#"));
    if (link.ends_with(ending)) return std::move(article);
  }
  return std::nullopt;
}

std::string escapedHtml(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '&':
        escaped += "&amp;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string textOf(const nlohmann::json& article, const char* key) {
  return article[key].is_string() ? article[key].get<std::string>() : std::string();
}

// The publication time as a reader reads it ("2015年6月13日 18:00"), from the form the cloud keeps it in
// ("2015-06-13-18-00-00"); nothing for a text of another form.
std::string readableDate(const std::string& kept) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, read = 0;
  if (std::sscanf(kept.c_str(), "%4d-%2d-%2d-%2d-%2d-%2d%n", &year, &month, &day, &hour, &minute, &second,
                  &read) != 6 ||
      static_cast<std::size_t>(read) != kept.size())
    return "";
  char readable[64];
  std::snprintf(readable, sizeof readable, "%d年%d月%d日 %02d:%02d", year, month, day, hour, minute);
  return readable;
}

}  // namespace

std::optional<std::string> articlePage(SimStore& store, const std::string& selfUrl, const std::string& name) {
  std::optional<nlohmann::json> article = articleLinkedAs(store, selfUrl, "PaperUrl", "articles", name);
  if (!article) return std::nullopt;
  const std::string title = escapedHtml(textOf(*article, "Title"));
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><p>" +
         escapedHtml(textOf(*article, "PaperContent")) + "</p><p>" +
         escapedHtml(readableDate(textOf(*article, "CreateDate"))) + "</p></body></html>";
}

std::optional<std::string> articlePicture(SimStore& store, const std::string& selfUrl,
                                          const std::string& name) {
  std::optional<nlohmann::json> article = articleLinkedAs(store, selfUrl, "ImgUrl", "pictures", name);
  if (!article) return std::nullopt;
  // A calm colour per article, so that neighbouring pictures differ.
  static const char* const kColours[] = {"#8cc56a", "#f2a65a", "#6aa9d8", "#d88aa8", "#b7a46a"};
  const long long id = (*article)["DataId"].is_number() ? (*article)["DataId"].get<long long>() : 0;
  const std::string colour = kColours[static_cast<std::size_t>(id % 5)];
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"150\" viewBox=\"0 0 320 150\">"
         "<rect width=\"320\" height=\"150\" fill=\"" +
         colour +
         "\"/><circle cx=\"250\" cy=\"42\" r=\"22\" fill=\"#ffffff\" fill-opacity=\"0.6\"/>"
         "<path d=\"M0 150 L0 112 Q80 70 160 108 T320 96 L320 150 Z\" fill=\"#ffffff\" "
         "fill-opacity=\"0.35\"/>"
         "</svg>";
}

}  // namespace cloudsim
