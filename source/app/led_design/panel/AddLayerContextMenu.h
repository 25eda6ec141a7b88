#pragma once


#include "veru/nanoui/widget.h"


class Global;


namespace Halvern_VestrelPro
{


   // The pop-up of the layers panel's "+": add a screen layer, a picture, the logo, or
   // nothing. A press and a release on one entry choose it; every choice hides the menu.
   class AddLayerContextMenu :
      public ::nanoui::Widget
   {
   public:


      ::Global * m_pglobal;
      // The entry the button went down on; -1 when none.
      ::collection::index m_iPressedEntry = -1;


      AddLayerContextMenu(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
      ~AddLayerContextMenu() override;


      // Shown with its corner 90 above the point (the last press on the main screen).
      void open_at(const ::point_type < int > & point);
      void run_entry(::collection::index iEntry);
      // The entry under a point in the menu's own coordinates, or -1.
      ::collection::index entry_at(const ::point_type < int > & point);

      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      void draw(::nano2d::context * pcontext) override;


   };


} // namespace Halvern_VestrelPro
