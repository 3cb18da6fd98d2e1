#pragma once

// What the application does when it ends: stops the transfers in flight and waits for the background work
// (no thread may outlive main, or the libraries' exit-time cleanup pulls TLS from under it), then saves the
// store's pending changes and closes the store file, so that the file alone is a whole store. False when
// background work did not end in time: the process must then end without its exit-time cleanup.
bool terminateApplication();
