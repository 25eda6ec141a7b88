#include "veru/draw2d/object.h"
#include "veru/draw2d/draw2d.h"


namespace draw2d
{


   void osdata_array::clear_os_data()
   {

      for (int i = 0; i < s_iCount; i++)
      {

         m_osdata[i] = nullptr;

         m_baCurrent[i] = false;

      }

   }


   void osdata_array::clear_current_flags()
   {

      for (auto & bCurrent : m_baCurrent)
      {

         bCurrent = false;

      }

   }


   object::object()
   {

      ::draw2d::draw2d::register_object(this);

   }


   object::~object()
   {

      ::draw2d::draw2d::unregister_object(this);

   }


   void object::defer_update(::draw2d::graphics * pgraphics, int iIndex)
   {

      if (m_baCurrent[0])
      {

         return;

      }

      if (m_osdata[0])
      {

         destroy_os_data();

         clear_os_data();

      }

      create_os_data(pgraphics, iIndex);

      m_baCurrent[iIndex] = true;

   }


   void object::create_os_data(::draw2d::graphics * pgraphics, int iIndex)
   {

   }


   void object::destroy_os_data()
   {

      clear_os_data();

   }


   long long object::finalize()
   {

      destroy_os_data();

      return ::matter::finalize();

   }


} // namespace draw2d
