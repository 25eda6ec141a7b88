#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/handler/request.h"
#include "veru/payload/payload.h"
#include "veru/property/property_set.h"
#include "veru/string/string.h"

#include <cstddef>
#include <cstdint>


// A later launch's command line arrives from another process: it is read into a request of
// which only the files are kept, as the running copy does with it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::scoped_string scopedstr((const char *) pData, (long long) iSize);

   auto prequest = ::pointer < ::request >::adopt(new ::request());

   try
   {

      prequest->initialize_command_line_text(scopedstr);

   }
   catch (const ::exception &)
   {

   }

   prequest->properties().clear();

   // A "file:///" text with a bad "%" escape cannot become a path: building it throws.
   try
   {

      ::string strFile(prequest->m_payloadFile.as_file_path());

      return strFile.length() >= 0 ? 0 : 1;

   }
   catch (const ::exception &)
   {

   }

   return 0;

}
