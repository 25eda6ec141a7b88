#pragma once


#include "veru/draw2d/osdata_array.h"
#include "veru/matter/matter.h"


namespace draw2d
{


   class graphics;


   // A back-end-neutral drawing description that a context realises lazily into native data.
   class object :
      virtual public ::matter,
      public ::draw2d::osdata_array
   {
   public:


      object();
      ~object() override;


      // Rebuilds the native data of the index for the context when a change made it stale.
      virtual void defer_update(::draw2d::graphics * pgraphics, int iIndex);
      virtual void create_os_data(::draw2d::graphics * pgraphics, int iIndex);
      virtual void destroy_os_data();

      long long finalize() override;


      // A description change: the next use rebuilds the native data.
      void set_modified() { clear_current_flags(); }


   };


} // namespace draw2d
