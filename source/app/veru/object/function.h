#pragma once


// Kept for older includes: the function objects live in veru/function.
#include "veru/function/function.h"
