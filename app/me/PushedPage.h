#pragma once
// The pushed pages' helpers, where the Me pages have always included them from.

#include "common/shell/PushedPage.h"
