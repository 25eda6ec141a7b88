#pragma once


#include "veru/department/department.h"
#include "veru/string/string.h"


namespace draw2d
{


   class graphics;


   // The drawing department: the back-end's service object.
   class draw2d :
      virtual public ::veru::department
   {
   public:


      draw2d();
      ~draw2d() override;


      // The implementation under which the text component is asked for.
      virtual ::string write_text_implementation_name();
      virtual void adjust_window_styles(unsigned int & uExStyle, unsigned int & uStyle);
      // Realisation of drawing objects takes no lock of its own here: answers false.
      virtual bool enter_os_data_lock(::draw2d::graphics * pgraphics);
      virtual void leave_os_data_lock(::draw2d::graphics * pgraphics);


   };


} // namespace draw2d
