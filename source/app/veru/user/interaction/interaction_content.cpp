#include "veru/user/interaction/interaction.h"

#include "veru/draw2d/graphics.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/user/interaction/item.h"
#include "veru/user/control/style_base.h"
#include "veru/windowing/window.h"


namespace user
{


   namespace
   {


      // A graphics to measure with when the caller gave none: one over a pixel of a picture
      // made through the factory; none without a drawing back-end.
      ::pointer < ::image::image > measuring_image(::particle * pparticle)
      {

         ::pointer < ::image::image > pimage;

         try
         {

            ::factory::__øconstruct(pparticle, pparticle->factory_map(), pimage);

         }
         catch (...)
         {

            return nullptr;

         }

         if (!pimage || !pimage->create({ 1, 1 }) || !pimage->get_graphics())
         {

            return nullptr;

         }

         return pimage;

      }


   } // namespace


   void interaction::set_stock_icon(int)
   {

      throw ::interface_only();

   }


   int interaction::get_stock_icon()
   {

      return 0;

   }


   bool interaction::has_link_text()
   {

      return false;

   }


   bool interaction::is_pressed_element()
   {

      auto pwindow = windowing_window();

      return ::is_set(pwindow) && pwindow->m_puserinteractionLButtonDown.m_p == this;

   }


   bool interaction::has_valid_hover_item()
   {

      return ::item::is_set(m_pitemHover.get());

   }


   int interaction::get_drawing_state()
   {

      if (!is_enabled_in_tree())
      {

         return 4;

      }

      if (has_link_text() && (has_valid_hover_item() || is_pressed_element()))
      {

         return 2;

      }

      return 0;

   }


   ::color::color interaction::get_color(::user::style_base * pstyle, long long eelement, int iState)
   {

      unsigned int uColor = 0;

      get_style_color(pstyle, eelement, iState, uColor);

      return ::user::style_base::color_of(uColor);

   }


   void interaction::on_text_changed()
   {

   }


   void interaction::calculate_text_size(::size_type < double > & size, ::draw2d::graphics * pgraphics)
   {

      ::pointer < ::image::image > pimageMeasure;

      if (::is_null(pgraphics))
      {

         pimageMeasure = measuring_image(this);

         if (!pimageMeasure)
         {

            size = {};

            return;

         }

         pgraphics = pimageMeasure->get_graphics();

      }

      if (auto pfont = get_style_font(get_style_for_graphics(pgraphics), ::e_element_none, 0))
      {

         pgraphics->set_font(pfont.get());

      }

      ::string strText;

      get_text(strText);

      const auto sizeText = pgraphics->get_text_extent(strText);

      ::write_text::text_metric textmetric;

      pgraphics->get_text_metrics_into(textmetric);

      size = { sizeText.cx, textmetric.line_advance() };

   }


   void interaction::size_to_content(::draw2d::graphics * pgraphics)
   {

      const auto size = get_preferred_size(pgraphics);

      set_size(::size_i32{ (int) size.cx, (int) size.cy }, ::user::e_layout_sketch, pgraphics);

   }


   bool interaction::fit_to_text(::draw2d::graphics *)
   {

      return false;

   }


   void interaction::on_layout_content(::draw2d::graphics *)
   {

   }


   ::pointer < ::item > interaction::hit_test_element(const ::point_i32 &)
   {

      return find_or_create_item(::e_element_client);

   }


} // namespace user
