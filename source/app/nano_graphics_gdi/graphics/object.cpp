#include "nano_graphics_gdi/graphics/object.h"


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         object::object() = default;


         object::~object()
         {

            delete_gdi_object();

         }


         void * object::get_os_data()
         {

            return m_hgdiobj;

         }


         void object::update(::nano::graphics::device * pdevice)
         {

            if (!m_bModified)
            {

               return;

            }

            delete_gdi_object();

            m_hgdiobj = create_gdi_object(pdevice);

            m_bModified = false;

         }


         void object::delete_gdi_object()
         {

            if (!m_hgdiobj)
            {

               return;

            }

            ::DeleteObject(m_hgdiobj);

            m_hgdiobj = nullptr;

         }


      } // namespace graphics


   } // namespace nano


} // namespace windows
