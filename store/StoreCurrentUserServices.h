#pragma once
// The store's answers to what the common helpers ask about the signed-in account holder. The application
// installs it at start-up: CurrentUserServices::install(std::make_shared<StoreCurrentUserServices>()).

#include "common/units/CurrentUserServices.h"

class StoreCurrentUserServices : public CurrentUserServices {
 public:
  float currentUserHeight() const override;
};
