#pragma once


#include "veru/nano/graphics/object.h"
#include "veru/string/string.h"


namespace nano
{


   namespace graphics
   {


      class font :
         virtual public ::nano::graphics::object
      {
      public:


         ::string m_strFaceName;
         // In points; whoever makes the font sets it.
         int m_iPointSize = 0;
         bool m_bBold = false;


         font();
         ~font() override;


      };


   } // namespace graphics


} // namespace nano
