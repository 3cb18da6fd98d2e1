#pragma once
// Decoded pictures by URL, the least recently used dropped first once their pixels pass a budget.
// Main thread only.

#include <cstddef>
#include <list>
#include <map>
#include <string>

#include "platform/ui/graphics/Image.h"

class ImageMemoryCache {
 public:
  explicit ImageMemoryCache(std::size_t budgetBytes) : budgetBytes_(budgetBytes) {}

  ui::ImagePtr image(const std::string& url);
  void store(const std::string& url, ui::ImagePtr image);

 private:
  struct Entry {
    ui::ImagePtr image;
    std::size_t bytes;
    std::list<std::string>::iterator recency;
  };
  void remove(std::map<std::string, Entry>::iterator it);

  std::size_t budgetBytes_;
  std::size_t usedBytes_ = 0;
  std::map<std::string, Entry> entries_;
  // Most recently used first.
  std::list<std::string> recency_;
};
