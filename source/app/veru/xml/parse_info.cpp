#include "veru/xml/parse_info.h"

#include "veru/xml/entities.h"


namespace xml
{


   parse_info::parse_info(::xml::entities * pentities) :
      m_pentities(pentities)
   {

   }


   parse_info::~parse_info()
   {

   }


   disp_option::disp_option(::xml::entities * pentities) :
      m_pentities(pentities)
   {

   }


   disp_option::~disp_option()
   {

   }


} // namespace xml
