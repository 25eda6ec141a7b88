#pragma once


#include "veru/innate_ui/window.h"


namespace innate_ui
{


   // A push button whose click runs one procedure, set before the button is shown.
   class button :
      virtual public ::innate_ui::window
   {
   public:


      ::function < void() > m_procedureClick;


      button();
      ~button() override;


      // An empty procedure is refused.
      virtual void set_click_procedure(const ::function < void() > & procedure);
      virtual void on_click();


   };


} // namespace innate_ui
