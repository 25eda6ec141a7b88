#pragma once


#include "veru/department/department.h"


class memory_file;
class property_set;
namespace url { class parsed_url; }
namespace veru { class time; }


namespace platform
{


   // The platform's HTTP service department; the HTTP client context implements it.
   class http :
      virtual public ::veru::department
   {
   public:


      http();
      ~http() override;


      // GET of the URL into the body file; the status goes to the options under
      // "http_status_code", the response headers (by lower-case name) under "get_headers".
      // A failed transfer raises. Here: interface_only.
      virtual void get(::memory_file * pfileBody, const ::url::parsed_url & url, ::property_set & setOptions, const ::veru::time & timeLimit);


   };


} // namespace platform
