#include "veru/nanoui/layout.h"

#include "veru/nanoui/widget.h"


namespace nanoui
{


   Layout::Layout() = default;


   Layout::~Layout() = default;


   ::size_type < int > Layout::preferred_size(::nano2d::context *, ::nanoui::Widget * pwidget, bool)
   {

      return pwidget->m_size;

   }


   void Layout::perform_layout(::nano2d::context *, ::nanoui::Widget *, bool)
   {

   }


} // namespace nanoui
