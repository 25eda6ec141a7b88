#include "veru/database/database_exception.h"


namespace database
{


   exception::exception(int iCode, const ::scoped_string & scopedstrText) :
      ::exception(::error_failed, ::string("CDatabase Error: ") + ::string(scopedstrText)),
      m_iCode(iCode),
      m_strText(scopedstrText)
   {

   }


   exception::~exception() = default;


} // namespace database
