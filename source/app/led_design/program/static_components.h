#pragma once

#include "veru/platform/factory_registration.h"

// The components this program is built with, in registration order; ends with a null name.
// Each node is linked into the process's registration list before the entry function runs.
extern ::factory_registration g_staticcomponenta[];
