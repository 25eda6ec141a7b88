#pragma once


#include "veru/function/function.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/object/particle.h"

#include <vector>


namespace draw2d { class graphics; }


namespace user
{


   // One queued redraw request of a window: its rectangles in window coordinates (none: the
   // whole window) and what to call once it has been drawn.
   class redraw_item :
      virtual public ::particle
   {
   public:


      std::vector < ::rectangle_i32 > m_rectanglea;
      std::vector < ::function < void() > > m_functiona;


      redraw_item();
      ~redraw_item() override;


   };


   // The redraw record of one drawing context: the rectangles of the frame being drawn, which
   // the element tree clips its drawing to.
   class redraw :
      virtual public ::particle
   {
   public:


      // Only an active record gathers rectangles; none is active while the windowing asks
      // for full repaints.
      bool m_bActive = true;
      ::draw2d::graphics * m_pgraphics = nullptr;
      // None: nothing is clipped.
      std::vector < ::rectangle_i32 > m_rectanglea;


      redraw();
      ~redraw() override;


      virtual void initialize_redraw(::particle * pparticleContext);
      // The context's clip becomes the union of the rectangles moved by the origin; without
      // rectangles the whole context stays drawable.
      virtual void apply_clip(const ::point_i32 & pointOrigin);


   };


   // The rectangles a partial frame paints for those asked: each cut to the client area,
   // those inside another dropped, and more than sixteen painted as their bounds, so the clip
   // stays a few rectangles; one empty rectangle when none is left (nothing to paint, not the
   // whole window). An empty size cuts nothing.
   std::vector < ::rectangle_i32 > painting_rectangles(const std::vector < ::rectangle_i32 > & rectanglesAsked, const ::size_type < int > & sizeClient);


} // namespace user
