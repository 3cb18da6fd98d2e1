/*
 * Keeps decoded pictures in a map by URL beside a recency list of URLs. Each entry holds an
 * iterator into that list, so a hit or a removal never searches the list.
 */
#include "common/images/ImageMemoryCache.h"

namespace {

std::size_t pixelBytes(const ui::Image& image) {
  // Counts four bytes per pixel: a 100x50 picture counts 20000 bytes.
  return static_cast<std::size_t>(image.pixelWidth()) * static_cast<std::size_t>(image.pixelHeight()) * 4;
}

}  // namespace

ui::ImagePtr ImageMemoryCache::image(const std::string& url) {
  auto it = entries_.find(url);
  if (it == entries_.end()) return nullptr;
  // Moves the URL to the front of the list, making it the most recent.
  recency_.splice(recency_.begin(), recency_, it->second.recency);
  return it->second.image;
}

void ImageMemoryCache::store(const std::string& url, ui::ImagePtr image) {
  // Any earlier picture for the URL is dropped first, so storing null removes it and an oversized
  // picture leaves none behind.
  if (auto it = entries_.find(url); it != entries_.end()) remove(it);
  if (!image) return;
  std::size_t bytes = pixelBytes(*image);
  if (bytes > budgetBytes_) return;
  recency_.push_front(url);
  entries_.emplace(url, Entry{std::move(image), bytes, recency_.begin()});
  // After adding, evicts from the back (least recently used) until the total fits; the new entry
  // sits at the front and fits the budget alone, so it is never the one evicted.
  usedBytes_ += bytes;
  while (usedBytes_ > budgetBytes_) remove(entries_.find(recency_.back()));
}

void ImageMemoryCache::remove(std::map<std::string, Entry>::iterator it) {
  usedBytes_ -= it->second.bytes;
  recency_.erase(it->second.recency);
  entries_.erase(it);
}
