#pragma once


#include "veru/innate_ui/window.h"


namespace innate_ui
{


   // A static text, or a picture once it shows an icon.
   class still :
      virtual public ::innate_ui::window
   {
   public:


      still();
      ~still() override;


      // Creates the still inside the parent as a picture from the start.
      virtual void create_icon(::innate_ui::window * pwindowParent);


   };


} // namespace innate_ui
