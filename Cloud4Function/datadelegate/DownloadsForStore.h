#pragma once
// The downloads as the store reaches them. Of what the data delegate hands to the store, only the account
// holders' readings (data type 0) are asked for from a kept timestamp; the family members' readings are
// always asked for from the start. Installed at start-up:
// StoreDownloadServices::install(std::make_shared<DownloadsForStore>()).

#include "store/services/StoreDownloadServices.h"

class DownloadsForStore : public StoreDownloadServices {
 public:
  void downloadFromTheStart() override;
};
