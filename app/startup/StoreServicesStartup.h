#pragma once
// Start-up step: connects the store to the subsystems it calls through interfaces (the upload queue for the
// reading saver, the downloads for a store that starts empty, the current user for the common helpers).
// Called once, before the store is first opened.

void installStoreServices();
