#pragma once
// Finds where each top-level entry of an XML property list whose root is an array begins and ends, by
// reading the markup as XML does: comments, processing instructions, CDATA sections and any indentation
// between or inside entries are understood, so a file laid out by another writer is split as well as ours.
// It only locates entries; whether they hold property-list values is for the property-list parser to say.

#include <cstddef>
#include <string_view>
#include <vector>

struct EntrySpan {
  std::size_t begin = 0;  // the entry's "<"
  std::size_t end = 0;    // just after its closing ">"
};

struct PropertyListArrayScan {
  enum class Outcome {
    Entries,     // `entries` holds the array's elements in order
    CutShort,    // the text ends inside the document: damaged, whatever a parser would say
    NotScanned,  // not an XML array list this scan reads (binary, another root, a DTD with declarations,
                 // stray text): leave it to the property-list parser
  };
  Outcome outcome = Outcome::NotScanned;
  std::vector<EntrySpan> entries;

  static PropertyListArrayScan of(std::string_view xml);
};
