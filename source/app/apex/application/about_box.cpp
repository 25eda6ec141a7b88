#include "apex/application/application.h"

#include "apex/system/system.h"
#include "veru/factory/construct.h"
#include "veru/file/path.h"
#include "veru/function/callable_procedure.h"
#include "veru/innate_ui/button.h"
#include "veru/innate_ui/dialog.h"
#include "veru/innate_ui/icon.h"
#include "veru/innate_ui/innate_ui.h"
#include "veru/innate_ui/still.h"
#include "veru/platform/system.h"
#include "veru/user/input/activation_token.h"
#include "veru/windowing/display.h"
#include "veru/windowing/windowing.h"

#include <algorithm>


namespace apex
{


   namespace
   {


      constexpr int ABOUT_MARGIN = 30;
      constexpr int ABOUT_ICON_SIZE = 48;
      constexpr int ABOUT_TEXT_LEFT = 88;
      constexpr int ABOUT_LINE_HEIGHT = 30;
      constexpr int ABOUT_LINE_WIDTH = 400;
      constexpr int ABOUT_CLIENT_WIDTH = 520;
      constexpr int ABOUT_BUTTON_RIGHT_GAP = 130;
      constexpr ::size_i32 ABOUT_BUTTON_SIZE{ 100, 35 };
      // Below the last line: the button's top, and the client area's bottom.
      constexpr int ABOUT_BUTTON_GAP = 30;
      constexpr int ABOUT_BOTTOM_GAP = 95;


      int display_width()
      {

         auto psystem = ::platform::current_system();

         if (!psystem)
         {

            return ABOUT_CLIENT_WIDTH;

         }

         return psystem->veru_windowing()->display()->get_main_screen_size().cx;

      }


      template < typename TYPE >
      ::pointer < TYPE > create_innate(::apex::application * papplication)
      {

         ::pointer < TYPE > p;

         ::factory::__øconstruct(papplication, papplication->factory_map(), p);

         return p;

      }


   } // namespace


   void application::show_about_box(::user::activation_token * pactivationtoken)
   {

      ::pointer < application > papplication(this);

      ::pointer < ::user::activation_token > pactivationtokenHold(pactivationtoken);

      // Built on the user-interface dispatch's thread, never inside the command handler.
      call_by_kind(::e_call_kind_post_to_self_b, ::procedure_of([papplication, pactivationtokenHold]()
      {

         papplication->build_about_box(pactivationtokenHold);

      }));

   }


   void application::build_about_box(::user::activation_token * pactivationtoken)
   {

      if (auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system()))
      {

         psystem->defer_innate_ui();

      }

      auto pdialog = create_innate < ::innate_ui::dialog >(this);

      pdialog->create();

      // A box that cannot be completed is not left behind hidden in the innate interface.
      try
      {

         fill_about_box(pdialog);

      }
      catch (...)
      {

         pdialog->destroy_window();

         throw;

      }

      pdialog->show_front(pactivationtoken);

   }


   void application::fill_about_box(::innate_ui::dialog * pdialog)
   {

      auto iWidth = display_width();

      pdialog->set_text("About " + m_strAppId);

      auto straLine = about_box_lines();

      auto pstillIcon = create_innate < ::innate_ui::still >(this);

      pstillIcon->create_icon(pdialog);

      pstillIcon->set_size({ ABOUT_ICON_SIZE, ABOUT_ICON_SIZE });

      pstillIcon->set_position({ ABOUT_MARGIN, ABOUT_MARGIN });

      pstillIcon->set_icon(application_icon({ ABOUT_ICON_SIZE, ABOUT_ICON_SIZE }));

      auto y = ABOUT_MARGIN;

      for (auto & strLine : straLine)
      {

         auto pstill = create_innate < ::innate_ui::still >(this);

         pstill->create_child(pdialog);

         pstill->set_text(strLine);

         pstill->set_position({ ABOUT_TEXT_LEFT, y });

         pstill->set_size({ std::min(iWidth, ABOUT_LINE_WIDTH), ABOUT_LINE_HEIGHT });

         y += ABOUT_LINE_HEIGHT;

      }

      auto iClientWidth = std::min(iWidth, ABOUT_CLIENT_WIDTH);

      auto pbutton = create_innate < ::innate_ui::button >(this);

      pbutton->create_child(pdialog);

      pbutton->set_text("OK");

      pbutton->set_size(ABOUT_BUTTON_SIZE);

      pbutton->set_position({ iClientWidth - ABOUT_BUTTON_RIGHT_GAP, y + ABOUT_BUTTON_GAP });

      pdialog->adjust_for_client_size({ iClientWidth, y + ABOUT_BOTTOM_GAP });

      pdialog->center();

      ::pointer < ::innate_ui::dialog > pdialogClose(pdialog);

      pbutton->set_click_procedure(::procedure_of([pdialogClose]()
      {

         pdialogClose->hide();

         pdialogClose->destroy_window();

      }));

   }


   ::pointer < ::innate_ui::icon > application::application_icon(const ::size_i32 & size)
   {

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         return nullptr;

      }

      return psystem->innate_ui()->create_icon("matter://main/icon.png", size);

   }


   void application::post_to_self_b(const ::function < void() > & procedure)
   {

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         ::platform::application::post_to_self_b(procedure);

         return;

      }

      psystem->veru_windowing()->call_by_kind(::e_call_kind_post_to_self_b, procedure);

   }


   bool application::path_size(long long & iSize, const ::file::path & path, bool & bPending)
   {

      return false;

   }


   bool application::size_text(::string & str, const ::file::path & path, bool & bPending)
   {

      long long iSize = 0;

      if (!path_size(iSize, path, bPending))
      {

         str.clear();

         return false;

      }

      str = size_text_of(iSize);

      if (bPending)
      {

         str = "~" + str;

      }

      return true;

   }


   ::string size_text_of(long long iSize)
   {

      constexpr long long GIGABYTE = 1LL << 30;
      constexpr long long MEGABYTE = 1LL << 20;
      constexpr long long KILOBYTE = 1LL << 10;

      ::string str;

      if (iSize > GIGABYTE)
      {

         str.format("%0.2f GB", (double) iSize / (double) GIGABYTE);

      }
      else if (iSize > MEGABYTE)
      {

         str.format("%0.1f MB", (double) iSize / (double) MEGABYTE);

      }
      else if (iSize > KILOBYTE)
      {

         str.format("%0.0f KB", (double) iSize / (double) KILOBYTE);

      }
      else if (iSize > 0)
      {

         str = "1 KB";

      }
      else
      {

         str = "0 KB";

      }

      return str;

   }


} // namespace apex
