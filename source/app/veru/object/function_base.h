#pragma once


// Kept for older includes: the callable interfaces live in veru/function.
#include "veru/function/function_base_4.h"
