#include "veru/user/interaction/interaction_layout.h"
#include "veru/payload/numeric_narrowing.h"
#include "veru/user/interaction/display_word.h"
#include "veru/user/input/activation_token.h"


namespace user
{


   int zorder::sort_kind() const
   {

      if (m_iKind == 2)
      {

         return 3;

      }

      if (m_iKind == 6)
      {

         return 7;

      }

      return m_iKind;

   }


   activation::activation() = default;


   activation::activation(int iKind, ::user::activation_token * pactivationtoken) :
      m_iKind(iKind),
      m_pactivationtoken(pactivationtoken)
   {

   }


   activation::~activation() = default;


   activation::activation(const activation & activation) = default;


   activation & activation::operator = (const activation & activation) = default;


   void layout_state::assign(const layout_state & state)
   {

      m_point = state.m_point;

      m_size = state.m_size;

      ::user::write_display(*this, ::user::read_display(state));

      m_uAppearance = state.m_uAppearance;

      m_bChanged = state.m_bChanged;

      m_bChangedSet = state.m_bChangedSet;

      m_zorder = state.m_zorder;

      m_activation = state.m_activation;

   }


   bool zorder::asks_change() const
   {

      return m_iKind != 0 && m_iKind != 2 && m_iKind != 6;

   }


   void layout_state::reset_transient()
   {

      m_zorder.m_iKind = (m_zorder.m_iKind == 6 || m_zorder.m_iKind == 7) ? 6 : 2;

      m_activation.m_iKind = 0;

      m_activation.m_pactivationtoken.release();

   }


   ::rectangle_i32 layout_state::rectangle() const
   {

      // A far side past the ends of the integers stops there instead of wrapping around.
      return { m_point.x, m_point.y, ::saturated_number < int >((long long) m_point.x + m_size.cx), ::saturated_number < int >((long long) m_point.y + m_size.cy) };

   }


   ::rectangle_i32 layout_state::client_rectangle() const
   {

      return { 0, 0, m_size.cx, m_size.cy };

   }


   interaction_layout::interaction_layout() = default;


   interaction_layout::~interaction_layout() = default;


   void interaction_layout::place(const ::point_i32 & point, const ::size_i32 & size)
   {

      auto & stateSketch = sketch();

      stateSketch.m_point = point;

      stateSketch.m_size = size;

      design().assign(stateSketch);

      if (m_iMode != 6)
      {

         return;

      }

      auto & stateWindow = window();

      stateWindow.assign(design());

      stateWindow.reset_transient();

   }


} // namespace user
