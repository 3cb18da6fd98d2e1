#include "app/views/LaunchScreenView.h"

#include "platform/ui/interface/InterfaceOwners.h"

namespace {

const ui::InterfaceOwnerRegistration kInterface("LaunchScreenView",
                                                [] { return std::make_shared<LaunchScreenView>(); });

}  // namespace
