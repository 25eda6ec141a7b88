#include "veru/user/interaction_layout.h"
#include "veru/user/activation_token.h"


namespace user
{


   activation::activation() = default;


   activation::~activation() = default;


   activation::activation(const activation & activation) = default;


   activation & activation::operator = (const activation & activation) = default;


   void layout_state::assign(const layout_state & state)
   {

      *this = state;

   }


   ::rectangle_i32 layout_state::rectangle() const
   {

      return { m_point.x, m_point.y, m_point.x + m_size.cx, m_point.y + m_size.cy };

   }


   ::rectangle_i32 layout_state::client_rectangle() const
   {

      return { 0, 0, m_size.cx, m_size.cy };

   }


   interaction_layout::interaction_layout() = default;


   interaction_layout::~interaction_layout() = default;


} // namespace user
