#include "veru/write_text/font_family.h"


namespace write_text
{


   font_family::font_family(const ::scoped_string & scopedstrName) :
      m_strFamilyName(scopedstrName)
   {

   }


   font_family::~font_family() = default;


} // namespace write_text
