#pragma once


#include "veru/geometry/size_type.h"
#include "veru/nanoui/object.h"


namespace nano2d { class context; }


namespace nanoui
{


   class Widget;


   // Arranges a widget's children; the concrete layouts derive from it.
   class Layout :
      public ::nanoui::Object
   {
   public:


      Layout();
      ~Layout() override;


      virtual ::size_type < int > preferred_size(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate);
      virtual void perform_layout(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate);


   };


} // namespace nanoui
