#pragma once


#include "led_design/panel/ClickableWidget.h"
#include "veru/color/color.h"


namespace Halvern_VestrelPro
{


   // A clickable item that fills its rectangle in the colour of its place in the parent:
   // current, hovered or neither. It only holds its caption and shortcut texts for its owner.
   class WidgetWithBackground :
      public ClickableWidget
   {
   public:


      ::color::color m_colorNormal;
      ::color::color m_colorHover;
      ::color::color m_colorCurrent;
      ::string m_strCaption;
      ::string m_strShortcut;


      WidgetWithBackground(::nanoui::Widget * pwidgetParent, const ::color::color & colorNormal, const ::color::color & colorHover, const ::color::color & colorCurrent, ::Global * pglobal);
      ~WidgetWithBackground() override;


      // The parent's current item wins over its hover item.
      const ::color::color & background_color();

      // Leaving redraws the item but leaves the parent's hover item to the parent.
      bool mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers) override;
      void draw(::nano2d::context * pcontext) override;


   };


} // namespace Halvern_VestrelPro
