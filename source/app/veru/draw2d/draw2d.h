#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/collection/pointer_array.h"
#include "veru/department/department.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/nano/graphics/enum_align.h"
#include "veru/nano/graphics/enum_draw_text.h"
#include "veru/string/string.h"

#include <memory>

struct critical_section;
namespace color { class color; }
namespace factory { class factory; }
namespace image { class image; }
namespace image { class color_filter; class fastblur; }
namespace write_text { class write_text; }
namespace write_text { class font; }
class task_tool;


namespace draw2d
{


   class api;
   class brush;
   class disc_masks;
   class graphics;
   class object;
   struct row_blend_job;


   // The drawing department: the back-end's service object, the text department chosen
   // among the text plug-ins, and the registries of live drawing objects, images and contexts.
   class draw2d :
      virtual public ::veru::department
   {
   public:


      ::pointer < ::draw2d::api > m_papi;
      ::pointer < ::task_tool > m_ptasktool;
      ::pointer < ::write_text::write_text > m_pwritetext;
      // Every live drawing object and image, not owned: each enters when made and leaves when destroyed.
      ::comparable_array < ::draw2d::object * > m_objectaRegistry;
      ::comparable_array < ::image::image * > m_imageaRegistry;
      ::critical_section * m_pcriticalsectionGraphicsRegistry = nullptr;
      ::pointer_array < ::draw2d::graphics > m_graphicsaRegistry;
      // Serialises the first creation of the text department.
      ::critical_section * m_pcriticalsectionWriteText = nullptr;
      ::critical_section * m_pcriticalsectionTaskTool = nullptr;


      draw2d();
      ~draw2d() override;


      // The first department made in the process while it lives (null before and after).
      static ::draw2d::draw2d * current();
      // Under the registry's lock, in the current department; nothing without one.
      static void register_image(::image::image * pimage);
      static void unregister_image(::image::image * pimage);
      static ::collection::count registered_image_count();
      static void register_object(::draw2d::object * pobject);
      static void unregister_object(::draw2d::object * pobject);
      static ::collection::count registered_object_count();

      void initialize(::particle * pparticle) override;
      long long finalize() override;
      // The department's destruction: the registries and the service object are let go.
      void department_operation_11() override;

      // A context made through the factory for the owner.
      virtual ::pointer < ::draw2d::graphics > create_graphics(::particle * pparticleOwner);
      virtual ::pointer < ::draw2d::graphics > create_memory_context(::particle * pparticleOwner);
      // Colour as alpha << 24 | blue << 16 | green << 8 | red, the colour's bytes in memory order.
      virtual ::pointer < ::draw2d::brush > create_solid_brush(unsigned int uColor);
      virtual ::draw2d::api * get_api();

      // The parallel blend's workers, started on first use: one fewer than the processors,
      // as the caller takes a share itself.
      ::task_tool * get_task_tool();
      // The job cut into interleaved shares, one per worker and one for the caller.
      virtual void blend_rows(const ::draw2d::row_blend_job & job);

      // Made on first use once the system is ready; null before.
      virtual ::write_text::write_text * get_write_text();
      // The task tool's item in the factory, replacing the one stored there.
      static void register_task_tool_item_factory(::factory::factory * pfactory);
      virtual void initialize_write_text();
      // The factory of the first text plug-in found: the property "write_text", the default
      // implementation, then "gdiplus", "direct2d" and "pango".
      virtual ::pointer < ::factory::factory > write_text_factory();
      virtual ::string write_text_default_implementation();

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

      // The text over a halo: its shape widened by the spread, blurred, in the halo colour.
      // The halo is kept in the caller's image and rebuilt when asked or when not valid.
      virtual void embossed_text_out(::pointer < ::draw2d::graphics > & pgraphics, const ::rectangle_type < int > & rectangle, const ::string & strText, ::image::fastblur & fastblur, ::pointer < ::image::image > & pimageHalo, ::write_text::font * pfont, ::enum_align ealign, ::enum_draw_text edrawtext, const ::color::color & colorText, const ::color::color & colorHalo, int iSpreadRadius, int iBlurRadius, int iBlurPasses, bool bRedraw, const ::image::color_filter & colorfilter);


   protected:


      ::pointer < ::factory::factory > find_write_text_factory(const ::string & strImplementation);


   };


} // namespace draw2d
