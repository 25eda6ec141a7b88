#pragma once


#include "veru/draw2d/simple_chain.h"
#include "veru/object/pointer.h"


class item;
namespace draw2d { class graphics; }
namespace user { class interaction; }


namespace aura
{


   // Drawing state a control makes current for the painters that run below it. A graphics is
   // the head of a chain of them; a context is in that chain only while draw_with runs.
   class draw_context :
      public ::aura::simple_chain < ::aura::draw_context >
   {
   public:


      // No reader here; kept for the painters of the drawing layer.
      void * m_pReference1 = nullptr;
      void * m_pReference2 = nullptr;
      void * m_pReference3 = nullptr;
      // Set by the creator before use: whether the drawing element's container has a current
      // item, a second drawing flag and the item under the left-button press.
      bool m_bCurrentItem = false;
      bool m_bFlagB = false;
      ::item * m_pitemPressed = nullptr;


      draw_context();
      virtual ~draw_context();

      draw_context(const draw_context &) = delete;
      draw_context & operator = (const draw_context &) = delete;


      virtual bool flag_b();
      virtual bool has_current_item();
      // Draws the element with this context appended to the graphics' chain, then unlinks it.
      virtual void draw_with(::pointer < ::draw2d::graphics > & pgraphics, ::user::interaction * pinteraction);


   };


} // namespace aura
