#include "veru/exception/exception.h"
#include "veru/language/language.h"
#include "veru/string/string.h"

#include <cstddef>
#include <cstdint>


// Each .po text read partly and fully, as a language loads it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::scoped_string scopedstr((const char *) pData, (long long) iSize);

   for (bool bPartial : { true, false })
   {

      auto planguage = ::pointer < ::user::language >::adopt(new ::user::language());

      try
      {

         planguage->parse_po(scopedstr, bPartial);

         planguage->translate("IDS_LANGUAGE");

      }
      catch (const ::exception &)
      {

      }

   }

   return 0;

}
