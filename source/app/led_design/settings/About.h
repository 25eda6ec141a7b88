#pragma once


#include "led_design/settings/SettingsBaseWindow.h"


namespace Halvern_VestrelPro
{


   // The maker's site, shown in the About window; fixed at build time, never a setting.
   constexpr const char * MAKER_WEB_ADDRESS = "https://vestrel.example/";


   // The floating information window: the logo, the program's version, the maker's site and
   // the two folders the program uses. Its texts are fixed when it is built.
   class About :
      public ::SettingsBaseWindow
   {
   public:


      About(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
      ~About() override;


      // Nothing of a layer shows here.
      void update_from_layer(::boxes_layer * player) override;


   };


} // namespace Halvern_VestrelPro
