#include "led_design/settings/About.h"

#include "led_design/document/Global.h"
#include "led_design/settings/W_Image.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/label.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"

#include <cstdlib>


namespace Halvern_VestrelPro
{


   namespace
   {


      constexpr int ABOUT_FONT_SIZE = 14;


      ::string about_environment_text(const char * pszName)
      {

         auto psystem = ::platform::current_system();

         if (psystem && psystem->m_pnode)
         {

            return psystem->m_pnode->get_environment_variable(pszName);

         }

         auto psz = std::getenv(pszName);

         return psz ? ::string(psz) : ::string();

      }


      ::string about_file_version()
      {

         auto psystem = ::platform::current_system();

         return psystem && psystem->m_pnode ? psystem->m_pnode->get_application_file_version() : ::string();

      }


   } // namespace


   About::About(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
      ::SettingsBaseWindow(pwidgetParent, pglobal, "About")
   {

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_fill, {}, 5));

      auto plogo = ::pointer < ::nanoui::Widget >::adopt(new ::Halvern_VestrelPro::W_Image < 456, 256 >(this, "matter://res/logo.png"));

      plogo->set_fixed_size({ 456, 256 });

      const ::string straLine[] =
      {
         "Version " + about_file_version(),
         MAKER_WEB_ADDRESS,
         "",
         "User Dir: " + about_environment_text("USERPROFILE"),
         "Data Dir: " + ::string(pglobal ? pglobal->get_data_folder().c_str() : ""),
         "",
      };

      for (auto & strLine : straLine)
      {

         auto plabel = ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(this, strLine, "sans", ABOUT_FONT_SIZE));

         plabel->m_color = ::color::color{ 255, 255, 255, 255 };

      }

   }


   About::~About() = default;


   void About::update_from_layer(::boxes_layer *)
   {

   }


} // namespace Halvern_VestrelPro
