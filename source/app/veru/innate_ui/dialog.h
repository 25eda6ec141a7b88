#pragma once


#include "veru/innate_ui/window.h"


namespace innate_ui
{


   // A top-level window that holds stills and buttons.
   class dialog :
      virtual public ::innate_ui::window
   {
   public:


      dialog();
      ~dialog() override;


   };


} // namespace innate_ui
