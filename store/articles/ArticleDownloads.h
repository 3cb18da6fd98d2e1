#pragma once
// Where the paged article download stands, for a store that starts empty.

namespace articles {

// The next download pages both kinds again, the first kind first, from now.
void downloadFromTheStart();

}  // namespace articles
