#pragma once
// Finds where each top-level entry of an XML property list whose root is an array begins and ends, by
// reading the markup as XML does: comments, processing instructions, CDATA sections and any indentation
// between or inside entries are understood, so a file laid out by another writer is split as well as ours.
// It only locates entries; whether they hold property-list values is for the property-list parser to say.
//
// The document is given a window at a time, so a large file is never held whole: each window hands out the
// entries that end inside it and says where the next window must start.

#include <cstdint>
#include <string_view>
#include <vector>

struct EntrySpan {
  std::uint64_t begin = 0;  // the entry's "<", an offset in the document
  std::uint64_t end = 0;    // just after its closing ">"
};

class PropertyListArrayScan {
 public:
  enum class Step {
    NeedMore,    // give the document again from resumeAt(), with more of it than this time
    Entries,     // the document is complete: every entry has been handed out
    CutShort,    // the document ends inside its markup: damaged, whatever a parser would say
    NotScanned,  // not an XML array list this scan reads (binary, another root, a DTD with declarations,
                 // stray text): leave it to the property-list parser
  };

  // Scans `window`, the document from offset resumeAt() on; `final` when the window runs to the document's
  // end. The entries that end inside the window are added to `entries`.
  Step scan(std::string_view window, bool final, std::vector<EntrySpan>& entries);
  std::uint64_t resumeAt() const { return resumeAt_; }

 private:
  enum class Phase { Prolog, Entries, Epilog };
  Phase phase_ = Phase::Prolog;
  std::uint64_t resumeAt_ = 0;
};
