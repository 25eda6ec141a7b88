#pragma once


#include "veru/color/color.h"
#include "veru/nanoui/widget.h"


namespace nanoui
{


   // Static text in one face, size and colour: one line, or rows broken to a fixed width.
   class Label :
      virtual public ::nanoui::Widget
   {
   public:


      ::string m_strCaption;
      ::string m_strFont;
      ::color::color m_color{ 0, 0, 0, 0 };
      ::size_type < int > m_sizePreferred;
      ::pointer < ::nano2d::text_box > m_ptextbox;


      Label(::nanoui::Widget * pwidgetParent, const ::string & strCaption, const ::string & strFont = "sans", int iFontSize = -1);
      ~Label() override;


      void set_theme(::nanoui::Theme * ptheme) override;
      ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void draw(::nano2d::context * pcontext) override;


      // The own font size, or the theme's default when the own is negative.
      int resolved_font_size();


   };


} // namespace nanoui
