#include "veru/user/redraw.h"

#include "veru/collection/pointer_array.h"
#include "veru/draw2d/clip_item.h"
#include "veru/draw2d/graphics.h"
#include "veru/windowing/window_registry.h"


namespace user
{


   redraw_item::redraw_item() = default;


   redraw_item::~redraw_item() = default;


   redraw::redraw() = default;


   redraw::~redraw() = default;


   void redraw::initialize_redraw(::particle * pparticleContext)
   {

      initialize(pparticleContext);

      m_bActive = !::windowing::is_system_full_redraw_mode();

   }


   void redraw::apply_clip(const ::point_i32 & pointOrigin)
   {

      m_pgraphics->reset_clip();

      if (m_rectanglea.empty())
      {

         return;

      }

      ::draw2d::clip_group clipgroup;

      for (auto & rectangle : m_rectanglea)
      {

         clipgroup.add(::pointer < ::draw2d::clip_item >::adopt(new ::draw2d::clip_rectangle(rectangle.moved_by(pointOrigin))));

      }

      m_pgraphics->intersect_clip(clipgroup);

   }


} // namespace user
