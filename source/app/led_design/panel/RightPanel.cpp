#include "led_design/panel/RightPanel.h"

#include "led_design/panel/LayerList.h"
#include "led_design/panel/PresetList.h"
#include "veru/nano2d/context.h"
#include "veru/nanoui/box_layout.h"


namespace Halvern_VestrelPro
{


   namespace
   {


      constexpr int PANEL_GAP = 5;
      constexpr ::color::color RIGHT_PANEL_BACKGROUND{ 29, 29, 29, 255 };


   } // namespace


   RightPanel::RightPanel(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
      ::nanoui::Widget(pwidgetParent),
      m_pglobal(pglobal)
   {

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_middle, {}, PANEL_GAP));

      // Made first, the presets panel is the upper child.
      m_ppresetlist = ::pointer < ::Halvern_VestrelPro::PresetList >::adopt(new ::Halvern_VestrelPro::PresetList(this, pglobal)).get();

      m_playerlist = ::pointer < ::Halvern_VestrelPro::LayerList >::adopt(new ::Halvern_VestrelPro::LayerList(this, pglobal)).get();

   }


   RightPanel::~RightPanel() = default;


   void RightPanel::set_fixed_size(const ::size_type < int > & size)
   {

      ::nanoui::Widget::set_fixed_size(size);

      const ::size_type < int > sizePanel{ size.cx, size.cy / 2 - PANEL_GAP };

      m_playerlist->set_fixed_size(sizePanel);

      m_ppresetlist->set_fixed_size(sizePanel);

   }


   void RightPanel::draw(::nano2d::context * pcontext)
   {

      pcontext->begin_path();

      pcontext->fill_color(RIGHT_PANEL_BACKGROUND);

      pcontext->rect((float) m_point.x, (float) m_point.y, (float) m_size.cx, (float) m_size.cy);

      pcontext->fill();

      ::nanoui::Widget::draw(pcontext);

   }


} // namespace Halvern_VestrelPro
