#include "veru/user/frame/frame_interaction.h"

#include "veru/operating_system/a_system_menu.h"
#include "veru/platform/application.h"
#include "veru/windowing_toolkit/windowing_toolkit.h"


namespace
{


   // The toolkits whose windows are moved and sized by dragging after the entry is chosen.
   bool frame_drags_to_move_and_size()
   {

      auto ewindowingtoolkit = ::current_windowing_toolkit();

      return ewindowingtoolkit == ::e_windowing_toolkit_gtk3 || ewindowingtoolkit == ::e_windowing_toolkit_gtk4;

   }


} // namespace


namespace veru
{


   namespace user
   {


      frame_interaction::frame_interaction() = default;


      frame_interaction::~frame_interaction() = default;


      ::pointer < ::operating_system::a_system_menu > frame_interaction::create_system_menu(bool bAskWindow)
      {

         auto psystemmenu = ::pointer < ::operating_system::a_system_menu >::adopt(new ::operating_system::a_system_menu());

         if (has_frame_flag(::e_frame_minimize_box))
         {

            psystemmenu->add_item("Minimize", "minimize");

         }

         // Without asking, the window's state is unknown: both entries are offered.
         bool bZoomed = bAskWindow && is_window_zoomed();

         if (!bAskWindow || bZoomed)
         {

            psystemmenu->add_item("Restore", "restore");

         }

         if (has_frame_flag(::e_frame_maximize_box) && !bZoomed)
         {

            psystemmenu->add_item("Maximize", "maximize");

         }

         bool bDrag = frame_drags_to_move_and_size();

         psystemmenu->add_item(bDrag ? "Drag to Move" : "Move", "***move");

         if (has_frame_flag(::e_frame_size_box))
         {

            psystemmenu->add_item(bDrag ? "Drag to Size" : "Size", "***size");

         }

         psystemmenu->add_separator();

         if (::is_set(m_pcontext) && m_pcontext->add_system_menu_items(psystemmenu))
         {

            psystemmenu->add_separator();

         }

         psystemmenu->add_item("Close", "close");

         return psystemmenu;

      }


   } // namespace user


} // namespace veru
