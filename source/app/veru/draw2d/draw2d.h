#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/department/department.h"
#include "veru/string/string.h"


namespace image { class image; }


namespace draw2d
{


   class graphics;


   // The drawing department: the back-end's service object, with the registry of live images.
   class draw2d :
      virtual public ::veru::department
   {
   public:


      // Every live image, not owned: an image enters when initialized and leaves when destroyed.
      ::comparable_array < ::image::image * > m_imageaRegistry;


      draw2d();
      ~draw2d() override;


      // The first department made in the process while it lives (null before and after).
      static ::draw2d::draw2d * current();
      // Under the image registry's lock, in the current department; nothing without one.
      static void register_image(::image::image * pimage);
      static void unregister_image(::image::image * pimage);
      static ::collection::count registered_image_count();

      // The department's destruction: the registry is emptied (its images are not owned).
      void department_operation_11() override;


      // The implementation under which the text component is asked for.
      virtual ::string write_text_implementation_name();
      virtual void adjust_window_styles(unsigned int & uExStyle, unsigned int & uStyle);
      // Realisation of drawing objects takes no lock of its own here: answers false.
      virtual bool enter_os_data_lock(::draw2d::graphics * pgraphics);
      virtual void leave_os_data_lock(::draw2d::graphics * pgraphics);


   };


} // namespace draw2d
