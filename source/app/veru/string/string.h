#pragma once

// The UTF-8 string and its wide twin, with their scoped views.
#include "veru/string/string_base.h"
