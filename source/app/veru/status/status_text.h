#pragma once

#include "veru/status/e_status.h"
#include "veru/string/string_fwd.h"

// "estatus=" and the status's name or its quoted hexadecimal form.
string e_status_name_text(e_status estatus);

// The name text, one blank, then the status's message text.
string e_status_text(e_status estatus);
