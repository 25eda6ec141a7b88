#include "veru/nanoui/layout.h"

#include "veru/nanoui/widget.h"
#include "veru/nanoui/window.h"


namespace nanoui
{


   Layout::Layout() = default;


   Layout::~Layout() = default;


   void Layout::perform_layout(::nano2d::context *, ::nanoui::Widget *, bool)
   {

   }


   ::size_type < int > Layout::preferred_size(::nano2d::context *, ::nanoui::Widget * pwidget, bool)
   {

      return pwidget->m_size;

   }


   ::size_type < int > Layout::target_size(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate)
   {

      const auto sizeFixed = pwidget->m_sizeFixed;

      if (sizeFixed.cx >= 1 && sizeFixed.cy >= 1)
      {

         return sizeFixed;

      }

      const auto sizePreferred = pwidget->preferred_size(pcontext, bRecalculate);

      return { sizeFixed.cx >= 1 ? sizeFixed.cx : sizePreferred.cx, sizeFixed.cy >= 1 ? sizeFixed.cy : sizePreferred.cy };

   }


   int Layout::title_offset(::nanoui::Widget * pwidget)
   {

      auto pwindow = dynamic_cast < ::nanoui::Window * >(pwidget);

      return pwindow ? pwindow->title_height() : 0;

   }


} // namespace nanoui
