#include "veru/xml/exception.h"

#include <cstring>


namespace xml
{


   exception::exception(int iCode, const ::scoped_string & scopedstrMessage, const char * pszContext) :
      ::exception(::error_failed, scopedstrMessage),
      m_iCode(iCode)
   {

      if (pszContext)
      {

         m_strContext = ::string(pszContext, (long long) ::strnlen(pszContext, 1024));

      }

   }


   exception::exception(const exception & exception) = default;


   exception::~exception()
   {

   }


   ::pointer < ::subparticle > exception::clone()
   {

      auto pexception = new ::xml::exception(*this);

      pexception->m_countReference = 1;

      return ::pointer < ::subparticle >::adopt(pexception);

   }


} // namespace xml
