#pragma once


#include "veru/object/particle.h"
#include "veru/collection/numeric_array.h"
#include "veru/payload/payload_fwd.h"


namespace operating_system
{


   class application;


   // The main window of another running program.
   class main_window :
      virtual public ::particle
   {
   public:


      main_window();
      ~main_window() override;


      virtual void * find_application_window(::operating_system::application * papplication);
      virtual bool is_window();
      virtual int post_close();
      virtual int post_exit();
      virtual int bring_to_front();
      virtual ::string get_dialog_item_text(const ::int64_array & iaControl);
      virtual ::string get_child_window_text(const ::int64_array & iaChild);


   };


} // namespace operating_system
