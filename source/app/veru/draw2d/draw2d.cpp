#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/disc_masks.h"
#include "veru/heap/critical_section.h"


namespace draw2d
{


   namespace
   {


      ::draw2d::draw2d * g_pdraw2dCurrent = nullptr;


      // The image registry's lock: images leave it from any thread, also after their
      // department is gone, so it outlives every department.
      ::critical_section * image_registry_lock()
      {

         static ::critical_section * s_pcriticalsection = []()
         {

            ::critical_section * p = nullptr;

            new_critical_section(&p);

            return p;

         }();

         return s_pcriticalsection;

      }


   } // namespace


   draw2d::draw2d()
   {

      ::heap::critical_section_guard guard(image_registry_lock());

      if (!g_pdraw2dCurrent)
      {

         g_pdraw2dCurrent = this;

      }

   }


   draw2d::~draw2d()
   {

      ::heap::critical_section_guard guard(image_registry_lock());

      m_imageaRegistry.clear();

      if (g_pdraw2dCurrent == this)
      {

         g_pdraw2dCurrent = nullptr;

      }

   }


   ::draw2d::draw2d * draw2d::current()
   {

      ::heap::critical_section_guard guard(image_registry_lock());

      return g_pdraw2dCurrent;

   }


   void draw2d::register_image(::image::image * pimage)
   {

      ::heap::critical_section_guard guard(image_registry_lock());

      if (g_pdraw2dCurrent)
      {

         g_pdraw2dCurrent->m_imageaRegistry.add_unique(pimage);

      }

   }


   void draw2d::unregister_image(::image::image * pimage)
   {

      ::heap::critical_section_guard guard(image_registry_lock());

      if (g_pdraw2dCurrent)
      {

         g_pdraw2dCurrent->m_imageaRegistry.erase_all(pimage);

      }

   }


   ::collection::count draw2d::registered_image_count()
   {

      ::heap::critical_section_guard guard(image_registry_lock());

      return g_pdraw2dCurrent ? g_pdraw2dCurrent->m_imageaRegistry.get_count() : 0;

   }


   void draw2d::department_operation_11()
   {

      {

         ::heap::critical_section_guard guard(image_registry_lock());

         m_imageaRegistry.clear();

      }

      if (m_pdiscmasks)
      {

         m_pdiscmasks->clear();

      }

   }


   ::string draw2d::write_text_implementation_name()
   {

      return "write_text";

   }


   void draw2d::adjust_window_styles(unsigned int & uExStyle, unsigned int & uStyle)
   {

   }


   bool draw2d::enter_os_data_lock(::draw2d::graphics * pgraphics)
   {

      return false;

   }


   void draw2d::leave_os_data_lock(::draw2d::graphics * pgraphics)
   {

   }


} // namespace draw2d
