#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/color/color.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/object/particle.h"
#include "veru/task/time.h"


namespace image
{


   class image;
   class image_drawing;
   class image_frame_array;


   // Seconds and nanoseconds added, the nanoseconds carried at 1e9 and of the seconds' sign.
   ::veru::time add_time(const ::veru::time & time1, const ::veru::time & time2);
   long long time_in_nanoseconds(const ::veru::time & time);


   // Where an animated image is in its animation.
   class animation_state
   {
   public:


      bool m_bStarted = false;
      ::veru::time m_timeStart;
      long long m_iFrame = 0;


   };


   // One frame of an animated picture.
   class image_frame :
      virtual public ::particle
   {
   public:


      ::rectangle_type < int > m_rectangle;
      // The frame's complete picture, of logical-screen size.
      ::pointer < ::image::image > m_pimage;
      ::veru::time m_timeDelay;
      long long m_iFrame = 0;
      int m_iDisposal = 0;
      ::color::color m_color{ 0, 0, 0, 0 };
      unsigned char m_uchFlagA = 0;
      unsigned char m_uchFlagB = 0;


      image_frame();
      ~image_frame() override;


      // 1, 2 and 3 are kept; anything else is 0.
      virtual void set_disposal(int iDisposal);
      // Draws the decoded picture onto the running canvas at the frame's rectangle, keeps a
      // copy as the frame's picture, then disposes as the frame asks for the next frame.
      virtual void compose(::image::image * pimageCanvas, ::image::image * pimageFrame, ::image::image_frame_array * pframea);
      virtual void copy_scaled(::image::image_frame * pframeSource, const ::image::image_drawing & imagedrawing, ::image::image_frame_array * pframeaTarget);


   };


   // The frames of an animated picture, bound to the image that owns them.
   class image_frame_array :
      virtual public ::particle
   {
   public:


      // Not owned: the owner's extension holds this array.
      ::image::image * m_pimageOwner = nullptr;
      ::veru::time m_timeTotal;
      long long m_iLoopLimit = 0;
      long long m_iLoopsCompleted = 0;
      ::color::color m_colorBackground{ 0, 0, 0, 0 };
      ::size_type < int > m_size;
      ::array < ::color::color > m_colora;
      ::pointer_array < ::image::image_frame > m_framea;
      // The canvas as it was before the last frame that restores it (disposal 3).
      ::pointer < ::image::image > m_pimageRestore;


      image_frame_array();
      ~image_frame_array() override;


      // The picture the elapsed time selects; null without frames.
      virtual ::pointer < ::image::image > current_frame_image(::image::animation_state & state);
      virtual void copy_scaled_from(::image::image * pimageOwner, const ::image::image_drawing & imagedrawing);

      // The frame at position q (nanoseconds into a loop); the last when the delays end before it.
      ::collection::index frame_at(long long iPosition) const;


   };


   // The image takes its current frame's picture (no effect without frames).
   void update_animation_frame(::image::image * pimage);


} // namespace image
