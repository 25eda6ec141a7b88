#include "apex_windows_common/operating_system/guid_text.h"

#include <windows.h>

#include <cstdio>


::string guid_as_string(const ::_GUID & guid)
{

   char sz[40]{};

   std::snprintf(sz, sizeof(sz), "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
      (unsigned long) guid.Data1, (unsigned) guid.Data2, (unsigned) guid.Data3,
      guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
      guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);

   return sz;

}
