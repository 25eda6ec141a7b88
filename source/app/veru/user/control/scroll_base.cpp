#include "veru/user/control/scroll_base.h"
#include "veru/user/control/scroll_bar.h"

#include <algorithm>


namespace user
{


   namespace
   {


      // The states from the sketch up to the given one.
      template < typename FUNCTION >
      void scroll_base_for_states(::user::scroll_state * pscrollstatea, ::user::enum_layout elayout, FUNCTION function)
      {

         for (int i = 0; i <= (int) elayout && i < ::user::e_layout_count; i++)
         {

            function(pscrollstatea[i]);

         }

      }


   } // namespace


   scroll_layout::scroll_layout() = default;


   scroll_layout::~scroll_layout() = default;


   void scroll_layout::set_position(double dPosition, ::user::enum_layout elayout)
   {

      scroll_base_for_states(m_scrollstatea, elayout, [&](::user::scroll_state & scrollstate) { scrollstate.m_dPosition = dPosition; });

   }


   void scroll_layout::set_spare(double dSpare, ::user::enum_layout elayout)
   {

      scroll_base_for_states(m_scrollstatea, elayout, [&](::user::scroll_state & scrollstate) { scrollstate.m_dSpare = dSpare; });

   }


   void scroll_layout::set_extent(int iSize, ::user::enum_layout elayout)
   {

      scroll_base_for_states(m_scrollstatea, elayout, [&](::user::scroll_state & scrollstate) { scrollstate.m_dEnd = scrollstate.m_dStart + (double) iSize; });

   }


   void scroll_layout::set_enabled(bool bEnabled)
   {

      for (auto & scrollstate : m_scrollstatea)
      {

         scrollstate.m_bEnabled = bEnabled;

      }

   }


   void scroll_layout::store(const ::user::scroll_state & scrollstate, ::user::enum_layout elayout)
   {

      for (int i = std::min((int) elayout, (int) ::user::e_layout_count - 1); i >= 0; i--)
      {

         m_scrollstatea[i] = scrollstate;

      }

   }


   void scroll_layout::constrain_position(double & dPosition, ::user::enum_layout elayout) const
   {

      auto & scrollstate = m_scrollstatea[elayout];

      // Content shorter than its page stays at the start instead of going before it.
      dPosition = std::max(scrollstate.m_dStart, std::min(dPosition, scrollstate.m_dEnd - scrollstate.m_dPage));

   }


   void scroll_layout::copy_state(::user::enum_layout elayoutTarget, ::user::enum_layout elayoutSource)
   {

      m_scrollstatea[elayoutTarget] = m_scrollstatea[elayoutSource];

   }


   scroll_base_x::scroll_base_x() :
      m_pscrolllayoutX(::pointer < ::user::scroll_layout >::adopt(new ::user::scroll_layout()))
   {

      m_pscrolllayoutX->set_enabled(true);

   }


   scroll_base_x::~scroll_base_x() = default;


   double scroll_base_x::get_scroll_offset_x(::user::enum_layout elayout)
   {

      return m_pscrolllayoutX->state(elayout).m_dPosition;

   }


   void scroll_base_x::set_scroll_offset_x(double dx, ::user::enum_layout elayout)
   {

      m_pscrolllayoutX->set_position(dx, elayout);

   }


   void scroll_base_x::constrain_scroll_position_x(double & dx, ::user::enum_layout elayout)
   {

      m_pscrolllayoutX->constrain_position(dx, elayout);

   }


   scroll_base_y::scroll_base_y() :
      m_pscrolllayoutY(::pointer < ::user::scroll_layout >::adopt(new ::user::scroll_layout()))
   {

      // In every state, so that a recompute keeps them.
      scroll_base_y::set_scroll_steps(60.0, 120.0);

      m_pscrolllayoutY->set_enabled(true);

   }


   scroll_base_y::~scroll_base_y() = default;


   double scroll_base_y::get_scroll_offset_y(::user::enum_layout elayout)
   {

      return m_pscrolllayoutY->state(elayout).m_dPosition;

   }


   void scroll_base_y::set_scroll_offset_y(double dy, ::user::enum_layout elayout)
   {

      m_pscrolllayoutY->set_position(dy, elayout);

   }


   void scroll_base_y::constrain_scroll_position_y(double & dy, ::user::enum_layout elayout)
   {

      m_pscrolllayoutY->constrain_position(dy, elayout);

   }


   void scroll_base_y::set_scroll_steps(double dLine, double dWheel)
   {

      for (auto & scrollstate : m_pscrolllayoutY->m_scrollstatea)
      {

         scrollstate.m_dLine = dLine;

         scrollstate.m_dWheel = dWheel;

      }

   }


   int scroll_base_y::get_wheel_step()
   {

      return (int) m_pscrolllayoutY->state(::user::e_layout_sketch).m_dWheel;

   }


   scroll_base::scroll_base() = default;


   scroll_base::~scroll_base() = default;


   void scroll_base::get_scroll_offset(::user::enum_layout elayout, double & dx, double & dy)
   {

      dx = get_scroll_offset_x(elayout);

      dy = get_scroll_offset_y(elayout);

   }


   void scroll_base::set_scroll_offset(double dx, double dy, ::user::enum_layout elayout)
   {

      set_scroll_offset_x(dx, elayout);

      set_scroll_offset_y(dy, elayout);

      ::user::interaction::set_scroll_offset(dx, dy, elayout);

   }


   void scroll_base::constrain_scroll_offset(double & dx, double & dy, ::user::enum_layout elayout)
   {

      constrain_scroll_position_x(dx, elayout);

      constrain_scroll_position_y(dy, elayout);

   }


   ::size_type < double > scroll_base::get_total_size(::user::enum_layout elayout)
   {

      auto & x = m_pscrolllayoutX->state(elayout);

      auto & y = m_pscrolllayoutY->state(elayout);

      return { x.m_dEnd - x.m_dStart, y.m_dEnd - y.m_dStart };

   }


   void scroll_base::set_total_size(const ::size_i32 & size, ::user::enum_layout elayout)
   {

      m_pscrolllayoutX->set_extent(size.cx, elayout);

      m_pscrolllayoutY->set_extent(size.cy, elayout);

      // The interaction's own view of the content, which its scroll range reads.
      m_sizeContent = size;

      update_scroll_layout(elayout);

   }


   void scroll_base::set_total_size(const ::size_type < double > & size, ::user::enum_layout elayout)
   {

      set_total_size(::size_i32{ (int) size.cx, (int) size.cy }, elayout);

      update_scroll_layout(elayout);

   }


   void scroll_base::update_scroll_layout(::user::enum_layout elayout)
   {

      auto sizeTotal = get_total_size(elayout);

      auto rectangleClient = get_client_rectangle(elayout);

      auto x = m_pscrolllayoutX->state(elayout);

      auto y = m_pscrolllayoutY->state(elayout);

      x.m_bNeeded = false;

      y.m_bNeeded = false;

      x.m_dThickness = (double) ::user::scroll_bar::style_thickness(this);

      y.m_dThickness = (double) ::user::scroll_bar::style_thickness(this);

      int w = rectangleClient.width();

      int h = rectangleClient.height();

      if (w <= 0 || h <= 0)
      {

         return;

      }

      int tw = (int) sizeTotal.cx;

      int th = (int) sizeTotal.cy;

      if (tw > w)
      {

         x.m_bNeeded = true;

         y.m_bNeeded = th > h - ::user::scroll_bar::style_thickness(this);

      }
      else if (th > h)
      {

         y.m_bNeeded = true;

         x.m_bNeeded = tw > w - ::user::scroll_bar::style_thickness(this);

      }

      auto rectangleDesign = get_client_rectangle(::user::e_layout_design);

      x.m_dPage = rectangleDesign.width();

      y.m_dPage = rectangleDesign.height();

      m_pscrolllayoutX->store(x, elayout);

      m_pscrolllayoutY->store(y, elayout);

      on_update_scroll_bars(elayout);

   }


   bool scroll_base::has_horizontal_scroll_bar(::user::enum_layout elayout)
   {

      auto & x = m_pscrolllayoutX->state(elayout);

      return x.m_bNeeded && x.m_bEnabled;

   }


   bool scroll_base::has_vertical_scroll_bar(::user::enum_layout elayout)
   {

      auto & y = m_pscrolllayoutY->state(elayout);

      return y.m_bNeeded && y.m_bEnabled;

   }


   void scroll_base::sketch_to_lading()
   {

      ::user::interaction::sketch_to_lading();

      m_pscrolllayoutX->copy_state(::user::e_layout_lading, ::user::e_layout_sketch);

      m_pscrolllayoutY->copy_state(::user::e_layout_lading, ::user::e_layout_sketch);

   }


   void scroll_base::lading_to_layout(bool & bPositionChanged, bool & bVisualChanged)
   {

      ::user::interaction::lading_to_layout(bPositionChanged, bVisualChanged);

      m_pscrolllayoutX->copy_state(::user::e_layout_layout, ::user::e_layout_lading);

      m_pscrolllayoutY->copy_state(::user::e_layout_layout, ::user::e_layout_lading);

   }


   void scroll_base::layout_to_design()
   {

      ::user::interaction::layout_to_design();

      m_pscrolllayoutX->copy_state(::user::e_layout_design, ::user::e_layout_layout);

      m_pscrolllayoutY->copy_state(::user::e_layout_design, ::user::e_layout_layout);

   }


} // namespace user
