#pragma once

// What the application does when it ends: saves the store's pending changes and closes the store file, so
// that the file alone is a whole store.
void terminateApplication();
