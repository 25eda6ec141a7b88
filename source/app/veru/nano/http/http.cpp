#include "veru/nano/nano_service.h"

#include "veru/exception/interface_only.h"


namespace nano
{


   namespace http
   {


      // No nano HTTP service is built into this program: the HTTP client performs requests.
      void http::perform(::nano::http::get * pget)
      {

         throw ::interface_only("this is an interface");

      }


   } // namespace http


} // namespace nano
