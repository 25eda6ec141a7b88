#include "veru/graphics/buffer_item.h"

#include "veru/draw2d/graphics.h"
#include "veru/image/image.h"


namespace graphics
{


   buffer_item::buffer_item() = default;


   buffer_item::~buffer_item() = default;


   ::draw2d::graphics * buffer_item::get_graphics()
   {

      ::draw2d::graphics * pgraphics = m_pgraphics ? m_pgraphics.get() : (m_pimage ? m_pimage->get_graphics() : nullptr);

      if (pgraphics)
      {

         pgraphics->m_uPassFlags = (unsigned int) m_iBeginDrawFlags;

      }

      return pgraphics;

   }


} // namespace graphics
