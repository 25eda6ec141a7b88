#pragma once


#include "veru/user/control/control_style.h"


namespace color { class color; }
namespace draw2d { class brush; class pen; }


namespace user
{


   // The caret pen and the text brushes of an edit control under one style.
   class plain_edit_style :
      public ::user::control_style
   {
   public:


      ::pointer < ::draw2d::pen > m_ppenCaret;
      // Coloured by the drawing, line by line.
      ::pointer < ::draw2d::brush > m_pbrushText;
      ::pointer < ::draw2d::brush > m_pbrushTextNormal;
      ::pointer < ::draw2d::brush > m_pbrushTextSelected;
      ::pointer < ::draw2d::brush > m_pbrushTextEmpty;


      plain_edit_style();
      ~plain_edit_style() override;


      void rebuild(::user::style_base * pstyle, ::user::interaction * pinteraction) override;


   };


} // namespace user
