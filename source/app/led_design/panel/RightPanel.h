#pragma once


#include "veru/nanoui/widget.h"


class Global;


namespace Halvern_VestrelPro
{


   class LayerList;
   class PresetList;


   // The column along the main screen's right edge: the presets panel above the layers
   // panel, each given half the height less the gap between them.
   class RightPanel :
      public ::nanoui::Widget
   {
   public:


      ::Global * m_pglobal;
      ::Halvern_VestrelPro::LayerList * m_playerlist = nullptr;
      ::Halvern_VestrelPro::PresetList * m_ppresetlist = nullptr;


      RightPanel(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
      ~RightPanel() override;


      void set_fixed_size(const ::size_type < int > & size) override;
      void draw(::nano2d::context * pcontext) override;


   };


} // namespace Halvern_VestrelPro
