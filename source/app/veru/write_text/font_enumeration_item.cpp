#include "veru/write_text/font_enumeration_item.h"


namespace write_text
{


   font_enumeration_item::font_enumeration_item(const ::wstring & wstrName) :
      m_strName(wstrName.c_str()),
      m_wstrName(wstrName)
   {

   }


   font_enumeration_item::~font_enumeration_item() = default;


} // namespace write_text
