#pragma once
// Start-up step: connects the store to the subsystems it calls through interfaces (the upload queue for the
// reading saver, the current user for the common helpers). Called once, before anything is saved.

void installStoreServices();
