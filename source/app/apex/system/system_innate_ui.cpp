#include "apex/system/system.h"

#include "veru/exception/exception.h"


namespace apex
{


   void system::defer_innate_ui()
   {

      if (m_pinnateui)
      {

         return;

      }

      // A program without the Win32 component keeps the interface's portable base.
      try
      {

         merge_component_factory("innate_ui", "win32");

      }
      catch (const ::exception &)
      {

      }

      innate_ui();

   }


} // namespace apex
