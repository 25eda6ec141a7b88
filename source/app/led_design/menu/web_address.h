#pragma once


#include "veru/string/string.h"


// Only http and https addresses with a host go to the shell: another scheme there could
// start a program or open a local file.
bool is_web_address(const ::scoped_string & scopedstr);
