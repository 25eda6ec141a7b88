#pragma once


#include "../interaction/interaction_test_support.h"
#include "../../draw2d/recording_graphics.h"
#include "thick_bar_style.h"

#include "veru/user/control/scroll_base.h"
#include "veru/user/control/scroll_bar.h"

#include <vector>


namespace scroll_base_test
{


   // The real bar, keeping the commands it was given and how many were made.
   class counted_bar :
      public ::user::scroll_bar
   {
   public:


      static inline int s_iMade = 0;
      std::vector < int > m_iaCommand;
      int m_iLayoutAsked = 0;
      int m_iRedrawAsked = 0;
      bool m_bFinalized = false;


      counted_bar() { s_iMade++; }


      long long finalize() override
      {

         m_bFinalized = true;

         return ::user::scroll_bar::finalize();

      }


      void set_need_layout(bool bReposition) override
      {

         m_iLayoutAsked++;

         ::user::scroll_bar::set_need_layout(bReposition);

      }


      void set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw * ptarget, const ::function < void() > & procedure, bool bFlag) override
      {

         m_iRedrawAsked++;

         ::user::scroll_bar::set_need_redraw(rectanglea, ptarget, procedure, bFlag);

      }


      void scroll_command(::enum_scroll_command ecommand, double dPosition) override
      {

         m_iaCommand.push_back((int) ecommand);

         ::user::scroll_bar::scroll_command(ecommand, dPosition);

      }


   };


   class scrolling_element :
      public ::factory_test::trace_recorder < ::user::scroll_base >
   {
   public:


      ::pointer < ::scroll_base_test::thick_bar_style > m_pstyleThick = ::pointer < ::scroll_base_test::thick_bar_style >::adopt(new ::scroll_base_test::thick_bar_style());
      int m_iScrollNotified = 0;
      int m_iLayoutAsked = 0;


      ::user::style_base * get_style() override { return m_pstyleThick; }

      void set_need_layout(bool bReposition) override { m_iLayoutAsked++; ::factory_test::trace_recorder < ::user::scroll_base >::set_need_layout(bReposition); }

      void on_scroll(::user::enum_layout) override { m_iScrollNotified++; }


      counted_bar * bar_x() { return dynamic_cast < counted_bar * >(m_pscrollbarX.m_p); }
      counted_bar * bar_y() { return dynamic_cast < counted_bar * >(m_pscrollbarY.m_p); }


   };


   // A system whose factory makes the bars and the plain drawing objects; the elements made
   // with it are finalised before it goes, which lets their bars go too.
   class scroll_system :
      public ::draw2d_test::fixture
   {
   public:


      std::vector < ::pointer < scrolling_element > > m_elementa;
      std::vector < ::pointer < ::interaction_test::fake_window > > m_windowa;


      scroll_system()
      {

         m_psystem->m_pfactoryProcess->add_factory_item < counted_bar, ::user::scroll_bar >();

         counted_bar::s_iMade = 0;

      }


      ~scroll_system()
      {

         for (auto & pwindow : m_windowa)
         {

            ::interaction_test::forget_mouse(pwindow);

         }

         for (auto & pelement : m_elementa)
         {

            pelement->finalize();

         }

      }


      template < typename ELEMENT = scrolling_element >
      ::pointer < ELEMENT > new_element(int cx, int cy)
      {

         auto pelement = ::interaction_test::new_element < ELEMENT >();

         for (int i = 0; i < ::user::e_layout_count; i++)
         {

            pelement->m_layout.state((::user::enum_layout) i).m_size = { cx, cy };

         }

         m_elementa.push_back(pelement);

         // Drags capture the mouse through it.
         m_windowa.push_back(::interaction_test::give_window(pelement));

         return pelement;

      }


   };


} // namespace scroll_base_test
