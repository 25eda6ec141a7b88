#pragma once


#include "veru/innate_ui/icon.h"


namespace innate_ui_win32
{


   // The picture's bytes and the size asked for; a still decodes the bytes itself and fills
   // its whole control, so nothing native is made here.
   class icon :
      virtual public ::innate_ui::icon
   {
   public:


      icon();
      ~icon() override;


   };


} // namespace innate_ui_win32
