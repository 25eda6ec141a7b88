#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/department/department.h"
#include "veru/string/string.h"

#include <memory>


namespace color { class color; }
namespace image { class image; }


namespace draw2d
{


   class disc_masks;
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

      // Dilations (draw2d_dilation.cpp): every destination pixel whose disc of the radius
      // meets a passing source pixel is set; the disc is clipped to the images.
      std::unique_ptr < ::draw2d::disc_masks > m_pdiscmasks;

      ::draw2d::disc_masks & disc_masks();
      // 3 bytes a pixel: white where the disc meets a pixel whose bytes add up to more than
      // 3 × threshold.
      virtual void dilate_bright_24(unsigned char * pDst, int iDstStride, int cx, int cy, const unsigned char * pSrc, int iSrcStride, unsigned char uchThreshold, int iRadius);
      // The premultiplied colour where the disc meets a non-zero source byte; pixels already
      // 0xFFFFFFFF stay. False when the sizes differ.
      virtual bool dilate_channel_32(::image::image * pimageDst, ::image::image * pimageSrc, int iChannel, int iRadius, const ::color::color & color);


   };


} // namespace draw2d
