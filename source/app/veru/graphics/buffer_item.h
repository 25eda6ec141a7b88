#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/size_type.h"
#include "veru/object/particle.h"

#include <memory>
#include <mutex>


namespace draw2d { class graphics; }
namespace image { class image; }


namespace graphics
{


   // One frame of a window's buffer: its picture, where and how big the window wanted it,
   // and where and how big it was when last handed to the screen.
   class buffer_item :
      virtual public ::particle
   {
   public:


      // The pass code of the begin-draw request that last answered this frame.
      int m_iBeginDrawFlags = 0;
      ::pointer < ::image::image > m_pimage;
      std::unique_ptr < std::recursive_mutex > m_pmutex;
      // When empty, the image's own context draws.
      ::pointer < ::draw2d::graphics > m_pgraphics;
      ::point_type < int > m_point;
      ::size_type < int > m_size;
      ::point_type < int > m_pointScreen;
      ::size_type < int > m_sizeScreen;
      // The back-end's surface of this frame.
      void * m_pnativesurface = nullptr;
      // Whether the picture is the frame shown last, so that a partial redraw may keep the rest.
      bool m_bHoldsLastFrame = false;
      // The back-end's own buffer of this frame (a layered window's DIB).
      ::pointer < ::particle > m_pparticleOsBuffer;


      buffer_item();
      ~buffer_item() override;


      // Carries the pass code into the context; null without a context.
      ::draw2d::graphics * get_graphics();


   };


} // namespace graphics
