#include "veru/image/image_frame.h"
#include "veru/exception/no_memory.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_extension.h"
#include "veru/image/image_options.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>
#include <cmath>


namespace image
{


   namespace
   {


      constexpr long long s_iNanosecondsPerSecond = 1'000'000'000LL;


      // The image becomes a copy of the source, at the source's size.
      void frame_copy_image(::image::image * pimageTarget, ::image::image * pimageSource)
      {

         if (!pimageSource || pimageSource->m_size.cx < 1 || pimageSource->m_size.cy < 1)
         {

            return;

         }

         pimageTarget->create(pimageSource->m_size, pimageSource->pixel_address(0, 0), pimageSource->m_iScan, 0, false);

         pimageTarget->map();

      }


      // Premultiplied source over destination, the source's region from its origin at the point.
      void frame_blend(::image::image * pimageTarget, const ::point_type < int > & point, ::image::image * pimageSource, const ::size_type < int > & size)
      {

         int xStart = std::max(0, -point.x);

         int yStart = std::max(0, -point.y);

         int xEnd = std::min({ size.cx, pimageSource->m_size.cx, pimageTarget->m_size.cx - point.x });

         int yEnd = std::min({ size.cy, pimageSource->m_size.cy, pimageTarget->m_size.cy - point.y });

         for (int y = yStart; y < yEnd; y++)
         {

            auto pSource = (const unsigned char *) pimageSource->pixel_address(xStart, y);

            auto pTarget = (unsigned char *) pimageTarget->pixel_address(point.x + xStart, point.y + y);

            for (int x = xStart; x < xEnd; x++, pSource += 4, pTarget += 4)
            {

               int iInverse = 255 - pSource[3];

               for (int i = 0; i < 4; i++)
               {

                  pTarget[i] = (unsigned char) (pSource[i] + (pTarget[i] * iInverse + 127) / 255);

               }

            }

         }

      }


      void frame_clear_rectangle(::image::image * pimage, const ::rectangle_type < int > & rectangle)
      {

         int xStart = std::max(0, rectangle.left);

         int xEnd = std::min(pimage->m_size.cx, rectangle.right);

         for (int y = std::max(0, rectangle.top); y < std::min(pimage->m_size.cy, rectangle.bottom); y++)
         {

            auto p = pimage->pixel_address(0, y);

            std::fill(p + xStart, p + std::max(xStart, xEnd), 0u);

         }

      }


      // Nearest source pixel for each target pixel: the whole picture stretched.
      void frame_stretch_copy(::image::image * pimageTarget, ::image::image * pimageSource)
      {

         pimageTarget->map();

         pimageSource->map();

         auto size = pimageTarget->m_size;

         auto sizeSource = pimageSource->m_size;

         if (!pimageTarget->m_pimage32 || !pimageSource->m_pimage32 || sizeSource.cx < 1 || sizeSource.cy < 1)
         {

            return;

         }

         for (int y = 0; y < size.cy; y++)
         {

            int ys = (int) ((long long) y * sizeSource.cy / size.cy);

            auto pTarget = pimageTarget->pixel_address(0, y);

            for (int x = 0; x < size.cx; x++)
            {

               pTarget[x] = *pimageSource->pixel_address((int) ((long long) x * sizeSource.cx / size.cx), ys);

            }

         }

      }


   } // namespace


   ::veru::time add_time(const ::veru::time & time1, const ::veru::time & time2)
   {

      long long iNanoseconds = time_in_nanoseconds(time1) + time_in_nanoseconds(time2);

      return { iNanoseconds / s_iNanosecondsPerSecond, iNanoseconds % s_iNanosecondsPerSecond };

   }


   long long time_in_nanoseconds(const ::veru::time & time)
   {

      return time.m_iSecond * s_iNanosecondsPerSecond + time.m_iNanosecond;

   }


   image_frame::image_frame() = default;


   image_frame::~image_frame() = default;


   void image_frame::set_disposal(int iDisposal)
   {

      m_iDisposal = iDisposal >= 1 && iDisposal <= 3 ? iDisposal : 0;

   }


   void image_frame::compose(::image::image * pimageCanvas, ::image::image * pimageFrame, ::image::image_frame_array * pframea)
   {

      ::size_type < int > size{ m_rectangle.right - m_rectangle.left, m_rectangle.bottom - m_rectangle.top };

      ::point_type < int > point{ m_rectangle.left, m_rectangle.top };

      pimageCanvas->map();

      pimageFrame->map();

      ::size_type < int > sizeScreen = pframea->m_size.cx > 0 && pframea->m_size.cy > 0 ? pframea->m_size : size;

      if (m_iDisposal < 0 || m_iDisposal > 3)
      {

         trace_information() << "Don't know how to handle this GIF Disposal";

      }
      else
      {

         // The logical screen starts transparent; each frame is drawn at its place on it.
         if (m_iFrame <= 0 || pimageCanvas->m_size != sizeScreen)
         {

            pimageCanvas->create(sizeScreen, 0, false);

            pimageCanvas->map();

            pimageCanvas->clear(0);

         }

         if (m_iDisposal == 3)
         {

            if (!pframea->m_pimageRestore)
            {

               pframea->m_pimageRestore = pimageCanvas->create_image();

            }

            frame_copy_image(pframea->m_pimageRestore, pimageCanvas);

         }

         frame_blend(pimageCanvas, point, pimageFrame, size);

      }

      if (!m_pimage)
      {

         m_pimage = pimageCanvas->create_image();

      }

      frame_copy_image(m_pimage, pimageCanvas);

      ::image::mark_loaded_with_success(m_pimage);

      // Disposal applies after the frame was shown: for the frame that follows.
      if (m_iDisposal == 2)
      {

         frame_clear_rectangle(pimageCanvas, m_rectangle);

      }
      else if (m_iDisposal == 3 && pframea->m_pimageRestore)
      {

         frame_copy_image(pimageCanvas, pframea->m_pimageRestore);

      }

      pframea->m_timeTotal = add_time(pframea->m_timeTotal, m_timeDelay);

   }


   void image_frame::copy_scaled(::image::image_frame * pframeSource, const ::image::image_drawing & imagedrawing, ::image::image_frame_array * pframeaTarget)
   {

      auto pimageSource = imagedrawing.get_image();

      auto rectangleTarget = imagedrawing.get_destination_rectangle();

      double sx = pimageSource && pimageSource->m_size.cx > 0 ? (rectangleTarget.right - rectangleTarget.left) / pimageSource->m_size.cx : 1.0;

      double sy = pimageSource && pimageSource->m_size.cy > 0 ? (rectangleTarget.bottom - rectangleTarget.top) / pimageSource->m_size.cy : 1.0;

      m_rectangle = { (int) (pframeSource->m_rectangle.left * sx), (int) (pframeSource->m_rectangle.top * sy), (int) (pframeSource->m_rectangle.right * sx), (int) (pframeSource->m_rectangle.bottom * sy) };

      auto pimageFrame = pframeSource->m_pimage;

      m_pimage = pimageFrame ? pimageFrame->create_image() : ::pointer < ::image::image >();

      if (m_pimage && pframeaTarget->m_size.cx > 0 && pframeaTarget->m_size.cy > 0)
      {

         auto size = pframeaTarget->m_size;

         // A picture that could not be made, or a source one never made, stays transparent.
         if (m_pimage->create(size, 0, false))
         {

            frame_stretch_copy(m_pimage, pimageFrame);

         }

         ::image::mark_loaded_with_success(m_pimage);

      }

      m_timeDelay = pframeSource->m_timeDelay;

      m_iFrame = pframeSource->m_iFrame;

      m_iDisposal = pframeSource->m_iDisposal;

      m_color = pframeSource->m_color;

      m_uchFlagA = pframeSource->m_uchFlagA;

      m_uchFlagB = pframeSource->m_uchFlagB;

   }


   image_frame_array::image_frame_array() = default;


   image_frame_array::~image_frame_array() = default;


   ::collection::index image_frame_array::frame_at(long long iPosition) const
   {

      long long iSum = 0;

      for (::collection::index i = 0; i < m_framea.get_count(); i++)
      {

         iSum += time_in_nanoseconds(m_framea[i]->m_timeDelay);

         if (iPosition < iSum)
         {

            return i;

         }

      }

      return m_framea.get_upper_bound();

   }


   ::pointer < ::image::image > image_frame_array::current_frame_image(::image::animation_state & state)
   {

      if (m_framea.is_empty())
      {

         return {};

      }

      if (m_framea.get_count() < 2)
      {

         return m_framea[0]->m_pimage;

      }

      if (!state.m_bStarted)
      {

         state.m_bStarted = true;

         state.m_timeStart = ::veru::time::now();

      }

      double dRate = 1.0;

      if (m_pimageOwner && m_pimageOwner->m_pextension && m_pimageOwner->m_pextension->m_dRate > 0.0)
      {

         dRate = m_pimageOwner->m_pextension->m_dRate;

      }

      // A rate of 2 plays twice as fast: every delay is halved.
      double dElapsed = (double) (::veru::time::now_in_nanoseconds() - time_in_nanoseconds(state.m_timeStart)) * dRate;

      long long iPosition = (long long) (dElapsed / 1e9) * s_iNanosecondsPerSecond + (int) std::fmod(dElapsed, 1e9);

      long long iTotal = time_in_nanoseconds(m_timeTotal);

      if (iTotal <= 0)
      {

         return m_framea[0]->m_pimage;

      }

      double dLoops = (double) iPosition / (double) iTotal;

      if (dLoops > (double) m_iLoopsCompleted)
      {

         m_iLoopsCompleted = (long long) dLoops;

      }

      if (m_iLoopLimit != 0 && m_iLoopsCompleted >= m_iLoopLimit)
      {

         state.m_iFrame = m_framea.get_upper_bound();

         return m_framea.last()->m_pimage;

      }

      state.m_iFrame = frame_at(iPosition % iTotal);

      return m_framea[state.m_iFrame]->m_pimage;

   }


   void image_frame_array::copy_scaled_from(::image::image * pimageOwner, const ::image::image_drawing & imagedrawing)
   {

      auto pimageSource = imagedrawing.get_image();

      auto pframeaSource = pimageSource ? ::image::get_frame_array(pimageSource) : nullptr;

      if (!pframeaSource || pframeaSource->m_framea.is_empty())
      {

         return;

      }

      m_pimageOwner = pimageOwner;

      auto rectangle = imagedrawing.get_destination_rectangle();

      pimageOwner->m_size = { (int) (rectangle.right - rectangle.left), (int) (rectangle.bottom - rectangle.top) };

      m_framea.set_size(pframeaSource->m_framea.get_count());

      ::veru::time timeTotal;

      for (::collection::index i = 0; i < pframeaSource->m_framea.get_count(); i++)
      {

         auto pframeSource = pframeaSource->m_framea[i];

         timeTotal = add_time(timeTotal, pframeSource->m_timeDelay);

         auto pframe = ::pointer < ::image::image_frame >::adopt(new ::image::image_frame());

         if (!pframe)
         {

            throw ::no_memory();

         }

         pframe->initialize(this);

         m_framea[i] = pframe;

         pframe->copy_scaled(pframeSource, imagedrawing, this);

      }

      m_timeTotal = timeTotal;

      ::image::mark_loaded_with_success(pimageOwner);

   }


   void update_animation_frame(::image::image * pimage)
   {

      auto pextension = pimage->m_pextension.get();

      if (!pextension || !pextension->m_pframea)
      {

         return;

      }

      auto pimageFrame = pextension->m_pframea->current_frame_image(pextension->m_animationstate);

      if (pimageFrame && pimageFrame != pimage)
      {

         pimageFrame->map();

         frame_copy_image(pimage, pimageFrame);

      }

   }


} // namespace image
