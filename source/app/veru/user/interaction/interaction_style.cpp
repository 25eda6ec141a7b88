#include "veru/user/interaction/interaction.h"

#include "veru/draw2d/graphics.h"
#include "veru/platform/application.h"
#include "veru/user/control/style.h"


namespace user
{


   namespace
   {


      constexpr long long STYLE_ELEMENT_TEXT = 0x40000009;
      constexpr long long STYLE_ELEMENT_BACKGROUND = 0x40000010;
      constexpr long long STYLE_STATUS_FOUND = 1;
      constexpr long long STYLE_STATUS_NONE = 0x80000004;
      constexpr int STYLE_METRIC_MARGIN = 6;
      constexpr unsigned int FRAME_FLAG_MARGIN = 2;


      ::rectangle_type < double > uniform(double d)
      {

         return { d, d, d, d };

      }


   } // namespace


   long long interaction::get_control_style_key()
   {

      return get_control_type();

   }


   int interaction::get_control_type()
   {

      return m_econtroltype;

   }


   int interaction::get_user_state()
   {

      return 0;

   }


   double interaction::get_angle()
   {

      return m_dAngle;

   }


   bool interaction::has_frame_container_item()
   {

      return false;

   }


   bool interaction::has_frame_warning()
   {

      return false;

   }


   ::user::style_base * interaction::get_style()
   {

      if (m_pstyle)
      {

         return m_pstyle;

      }

      auto puserinteractionOwnerTop = get_top_level_owner();

      if (::is_set(puserinteractionOwnerTop) && puserinteractionOwnerTop->m_pstyle)
      {

         return puserinteractionOwnerTop->m_pstyle;

      }

      auto puserinteractionTop = get_top_level();

      if (::is_set(puserinteractionTop) && puserinteractionTop != this)
      {

         return puserinteractionTop->get_style();

      }

      auto puserinteractionOwner = get_owner();

      if (::is_set(puserinteractionOwner) && puserinteractionOwner != this)
      {

         return puserinteractionOwner->get_style();

      }

      return nullptr;

   }


   ::user::style_base * interaction::get_style_for_graphics(::draw2d::graphics * pgraphics)
   {

      if (::is_set(pgraphics) && pgraphics->m_pstyle)
      {

         return pgraphics->m_pstyle;

      }

      return get_style();

   }


   int interaction::get_style_int(::user::style_base * pstyle, int iMetric, int iState, int iDefault)
   {

      int i = 0;

      if (::is_set(pstyle) && pstyle->get_int(this, iMetric, iState, i))
      {

         return i;

      }

      return iDefault;

   }


   double interaction::get_style_double(::user::style_base * pstyle, int iMetric, int iState, double dDefault)
   {

      double d = 0.0;

      if (::is_set(pstyle) && pstyle->get_double(this, iMetric, iState, d))
      {

         return d;

      }

      return dDefault;

   }


   long long interaction::get_style_color(::user::style_base * pstyle, long long eelement, int iState, unsigned int & uColor)
   {

      if (eelement == STYLE_ELEMENT_TEXT && m_iColorTextStatus >= 0)
      {

         uColor = (unsigned int) m_iColorText;

         return m_iColorTextStatus;

      }

      if (eelement == STYLE_ELEMENT_BACKGROUND && m_iColorBackgroundStatus >= 0)
      {

         uColor = (unsigned int) m_iColorBackground;

         return m_iColorBackgroundStatus;

      }

      uColor = 0;

      if (::is_set(pstyle))
      {

         uColor = pstyle->get_color(this, eelement, iState);

      }

      return STYLE_STATUS_FOUND;

   }


   ::enum_element interaction::get_padding_element()
   {

      return (::enum_element) 0;

   }


   bool interaction::has_image_list()
   {

      return false;

   }


   ::particle * interaction::element_object(int)
   {

      return nullptr;

   }


   long long interaction::get_padding(::user::style_base *, ::enum_element, ::rectangle_type < double > & rectangle)
   {

      const int iStyle = get_style_integer_1();

      rectangle = (iStyle == 5 || iStyle == 17) ? ::rectangle_type < double >{ 16.0, 8.0, 16.0, 8.0 } : uniform(2.0);

      return STYLE_STATUS_FOUND;

   }


   long long interaction::get_margin(::user::style_base * pstyle, int iState, ::rectangle_type < double > & rectangle)
   {

      rectangle = (m_uFrameFlags & FRAME_FLAG_MARGIN) ? uniform(get_style_double(pstyle, STYLE_METRIC_MARGIN, iState, 2.0)) : uniform(0.0);

      return STYLE_STATUS_FOUND;

   }


   long long interaction::get_style_rectangle(::rectangle_type < double > & rectangle)
   {

      rectangle = uniform(0.0);

      return STYLE_STATUS_NONE;

   }


   int interaction::get_style_integer_1()
   {

      return m_iStyle1;

   }


   ::string interaction::get_style_integer_1_text()
   {

      if (!m_pcontext)
      {

         return {};

      }

      return m_pcontext->number_text(m_iStyle1);

   }


   void interaction::set_style_integer_1(int i)
   {

      m_iStyle1 = i;

   }


   int interaction::get_style_integer_4()
   {

      return m_iStyle4;

   }


   void interaction::set_style_integer_4(int i)
   {

      m_iStyle4 = i;

   }


} // namespace user
