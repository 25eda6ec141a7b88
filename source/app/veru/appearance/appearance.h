#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/size_type.h"
#include "veru/object/particle.h"
#include "veru/string/string.h"


namespace draw2d { class graphics; }
namespace user { class interaction; }


namespace appearance
{


   // The drawing-and-input delegate of an element: the element calls it from its message
   // handlers and its draw entry. The base does nothing and answers 0.
   class appearance :
      virtual public ::particle
   {
   public:


      // The element that draws through this appearance. Not counted: the element holds the
      // appearance, and clears this before it goes.
      ::user::interaction * m_puserinteractionWindow = nullptr;


      appearance();
      ~appearance() override;


      virtual void set_window(::user::interaction * puserinteraction);
      virtual void set_interaction(::user::interaction * pinteraction);
      virtual ::size_type < int > get_preferred_size(::draw2d::graphics * pgraphics);
      virtual void on_layout(::draw2d::graphics * pgraphics);
      virtual void on_draw(::draw2d::graphics * pgraphics);
      virtual bool on_mouse_enter(const ::point_type < int > & point, long long iModifiers);
      virtual bool on_mouse_leave();
      virtual bool on_button_down(long long iButtonKind, const ::point_type < int > & point, long long iModifiers, bool bFlag);
      virtual bool on_button_up(long long iButtonKind, const ::point_type < int > & point, long long iModifiers);
      virtual bool on_mouse_move(const ::point_type < int > & point, bool bLeftButton, long long iModifiers);
      virtual bool on_mouse_wheel(const ::point_type < int > & point, double dx, double dy);
      virtual bool on_key_down(long long iKey, long long iScanCode, long long iModifiers, const ::string & strText);
      virtual bool on_key_up(long long iKey, long long iScanCode, long long iModifiers);
      virtual bool on_character(unsigned int uCharacter);
      // Whether the click that a press and a release on one item made is the appearance's own.
      virtual bool consumes_click();
      // The style value a frame's colour schema stands for; none in this base.
      virtual long long get_schema_style(int iSchema);
      // Whether the graphics still holds the last frame drawn through this appearance with
      // nothing changed since, so that a frame nobody asked for draws nothing; not in this base.
      virtual bool keeps_last_frame(::draw2d::graphics * pgraphics);


   };


   // The element's mouse-button kinds, one bit each.
   constexpr long long e_button_kind_left = 1LL << 48;
   constexpr long long e_button_kind_right = 1LL << 49;
   constexpr long long e_button_kind_middle = 1LL << 50;


} // namespace appearance
