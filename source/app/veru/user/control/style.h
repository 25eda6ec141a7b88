#pragma once


#include "veru/user/control/style_base.h"

#include <mutex>


namespace draw2d { class pen; }
namespace write_text { class font; }


namespace user
{


   // The system's style: the colour table by control type, element and state in the light and
   // the dark appearance, the default font, the focus glow, the check mark, the padding and the
   // scroll-bar thickness.
   class style :
      virtual public ::user::style_base
   {
   public:


      static constexpr int FONT_COUNT = 8;
      static constexpr int PEN_COUNT = 11;
      // The pen entries of the three innermost focus-glow rings.
      static constexpr int PEN_RING_FIRST = 3;


      ::pointer < ::particle > m_pparticleaFont[FONT_COUNT];
      ::pointer < ::user::style > m_pstyleSelf;
      void * m_pCompanion = nullptr;
      ::pointer < ::particle > m_pparticleaPen[PEN_COUNT];
      // Guards the lazily made ring pens: several windows draw at once.
      std::mutex m_mutexPen;


      style();
      ~style() override;


      void initialize(::particle * pparticle) override;
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;
      long long finalize() override;

      void on_appearance_change() override;
      bool draw_check_mark(::user::interaction * pinteraction, int echeck, const ::rectangle_i32 & rectangle, ::draw2d::graphics * pgraphics) override;
      ::rectangle_i32 get_padding(::user::interaction * pinteraction) override;
      bool draw_frame(::user::interaction * pinteraction, ::draw2d::graphics * pgraphics) override;
      bool draw_rotated_frame(::user::interaction * pinteraction, ::draw2d::graphics * pgraphics) override;
      unsigned int get_color(::user::interaction * pinteraction, long long eelement, int iState) override;
      bool get_int(::user::interaction * pinteraction, int iMetric, int iState, int & i) override;

      virtual unsigned int kind_color(int iKind);
      virtual void set_companion(void * p);
      virtual void * companion();
      virtual ::user::style * self();

      ::write_text::font * default_font();
      // The text edit's drawing objects, made on first request and rebuilt once the style changed.
      ::pointer < ::user::plain_edit_style > control_style_for(::user::interaction * pinteraction);


   protected:


      // Ring pens 1 to 3 come from the cache (made once, recoloured on every use); the outer
      // rings take a new pen each time.
      ::pointer < ::draw2d::pen > ring_pen(::user::interaction * pinteraction, int iRing, const ::color::color & color);
      void draw_glow(::user::interaction * pinteraction, ::draw2d::graphics * pgraphics, ::rectangle_type < double > & rectangle, bool bGrow);


   };


} // namespace user
