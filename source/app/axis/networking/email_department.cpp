#include "axis/networking/email_department.h"

#include "apex/system/system.h"
#include "veru/internet/internet.h"

#include <string_view>


namespace networking
{


   email_department::email_department() = default;


   email_department::~email_department() = default;


   bool email_department::email_domain(const ::scoped_string & scopedstrAddress, ::string & strDomain)
   {

      std::string_view strvAddress(scopedstrAddress.m_begin, (size_t) scopedstrAddress.length());

      auto iAt = strvAddress.find('@');

      if (iAt == std::string_view::npos || iAt + 1 >= strvAddress.size())
      {

         return false;

      }

      auto strvDomain = strvAddress.substr(iAt + 1);

      if (strvDomain.front() == '\0')
      {

         return false;

      }

      strDomain = ::string(strvDomain.data(), (long long) strvDomain.size());

      return true;

   }


   bool email_department::is_email_address(const ::scoped_string & scopedstrAddress)
   {

      ::string strDomain;

      return email_domain(scopedstrAddress, strDomain);

   }


   bool email_department::is_valid_email_address(const ::scoped_string & scopedstrAddress)
   {

      ::string strDomain;

      if (!email_domain(scopedstrAddress, strDomain))
      {

         return false;

      }

      std::string_view strvDomain(strDomain.c_str(), (size_t) strDomain.length());

      auto iDot = strvDomain.find('.');

      if (iDot == std::string_view::npos || iDot == 0)
      {

         return false;

      }

      auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

      if (!psystem || !psystem->m_pinternet)
      {

         return false;

      }

      return psystem->m_pinternet->is_public_domain_extension(strDomain);

   }


} // namespace networking
