#include "veru/xml/exception.h"

#include <cstring>


namespace xml
{


   exception::exception(int iCode, const ::scoped_string & scopedstrMessage, const ::scoped_string & scopedstrContext) :
      ::exception(::error_failed, scopedstrMessage),
      m_iCode(iCode)
   {

      // The parsed text need not end in a NUL: the context never reads past the text.
      auto iLength = scopedstrContext.length() < 1024 ? scopedstrContext.length() : 1024;

      if (iLength > 0)
      {

         m_strContext = ::string(scopedstrContext.m_begin, (long long) ::strnlen(scopedstrContext.m_begin, (size_t) iLength));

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
