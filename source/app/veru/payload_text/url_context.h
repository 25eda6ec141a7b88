#pragma once


#include "veru/department/department.h"


namespace url
{


   // The URL service of the system: reads named arguments out of URLs.
   class url_context :
      virtual public ::veru::department
   {
   public:


      url_context();
      ~url_context() override;


      // The argument's value in the URL's query (the whole text when it has no "?");
      // empty when absent or bare.
      ::string get_param(const ::scoped_string & scopedstrUrl, const ::scoped_string & scopedstrName);


   };


} // namespace url
