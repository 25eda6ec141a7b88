#pragma once


#include "veru/department/department.h"


namespace networking
{


   // Checks e-mail address texts: their form, and for a valid one the domain's extension.
   class email_department :
      virtual public ::veru::department
   {
   public:


      email_department();
      ~email_department() override;


      // An '@' that is not the last byte, followed by a domain not starting with NUL; the part
      // before the '@' may be empty.
      virtual bool is_email_address(const ::scoped_string & scopedstrAddress);
      // Also a '.' in the domain after its first byte, and a known public extension at its end.
      virtual bool is_valid_email_address(const ::scoped_string & scopedstrAddress);


   protected:


      // The bytes after the first '@'; false when the address has no domain.
      static bool email_domain(const ::scoped_string & scopedstrAddress, ::string & strDomain);


   };


} // namespace networking
